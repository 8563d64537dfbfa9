#include "common/standin_social.h"

namespace korvana::overlay {

// One prompt covers whatever the app asks for: the stand-in has nothing to grant piecemeal.
void StandInSocial::login(const std::vector<std::string>&) {
  if (status_ == "ASKING" || status_ == "AUTHORISED") return;
  status_ = "ASKING";
  stack_.open(ChoiceBox(ChoiceBox::Style::Card, "Sign in",
                        "Korvana asks to post to your wall.\nOn this computer posts are kept "
                        "in a local outbox file.",
                        {"Refuse", "Allow"}, measure_),
              [this](std::size_t choice) { status_ = choice == 1 ? "AUTHORISED" : "DENIED"; });
}

void StandInSocial::graph(std::string_view path, std::string_view method,
                          const platform::GraphFields& fields) {
  // Without an outbox set, the request is dropped.
  if (outbox_) outbox_(path, method, fields);
}

}  // namespace korvana::overlay
