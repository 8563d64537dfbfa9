/*
 * Links the sign-in status to the prompt on the overlay stack: ask() gates the opening, and the
 * button chosen becomes the answer.
 */
#include "common/standins/standin_social.h"

#include "text/translate.h"

namespace korvana::overlay {

// The order of the buttons matters: login() reads the choice by its index.
ChoiceBox sign_in_prompt(const TextMeasure& measure) {
  return ChoiceBox(ChoiceBox::Style::Card, std::string(text::tr("Sign in")),
                   std::string(text::tr("Korvana asks to post to your wall.\nOn this computer posts are kept "
                                        "in a local outbox file.")),
                   {std::string(text::tr("Refuse")), std::string(text::tr("Allow"))}, measure);
}

// One prompt covers whatever the app asks for: the stand-in has nothing to grant piecemeal.
void StandInSocial::login(const std::vector<std::string>&) {
  if (!status_.ask()) return;
  // Index 1 is "Allow"; any other choice counts as a refusal.
  stack_.open(sign_in_prompt(measure_), [this](std::size_t choice) { status_.answer(choice == 1); });
}

void StandInSocial::graph(std::string_view path, std::string_view method,
                          const platform::GraphFields& fields) {
  // Without an outbox the post is dropped, as calling an empty std::function would throw.
  if (outbox_) outbox_(path, method, fields);
}

}  // namespace korvana::overlay
