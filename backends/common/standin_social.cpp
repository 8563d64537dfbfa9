#include "common/standin_social.h"

namespace korvana::overlay {

void StandInSocial::login(const std::vector<std::string>& permissions) {
  if (status_ == "ASKING" || status_ == "AUTHORISED") return;
  std::string asked;
  for (const std::string& p : permissions) asked += (asked.empty() ? "" : ", ") + p;
  status_ = "ASKING";
  stack_.open(ChoiceBox(ChoiceBox::Style::Card, "Sign in",
                        "Korvana asks to post to your wall (" + asked +
                            ").\nOn this computer posts are kept in a local outbox file.",
                        {"Refuse", "Allow"}, measure_),
              [this](std::size_t choice) { status_ = choice == 1 ? "AUTHORISED" : "DENIED"; });
}

void StandInSocial::graph(std::string_view path, std::string_view method,
                          const platform::GraphFields& fields) {
  if (outbox_) outbox_(path, method, fields);
}

}  // namespace korvana::overlay
