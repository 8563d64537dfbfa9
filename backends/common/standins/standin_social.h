#pragma once
// The social client where the platform has none: a sign-in prompt that the user allows or
// refuses (its status as common/sign_in_status.h tells), and posts handed to a local outbox
// instead of a network.

#include <functional>
#include <string>

#include "common/overlays/overlay_stack.h"
#include "common/standins/sign_in_status.h"
#include "platform/facebook_client.h"

namespace korvana::overlay {

// The prompt that asks the user to allow posting.
ChoiceBox sign_in_prompt(const TextMeasure& measure);

class StandInSocial final : public platform::FacebookClient {
 public:
  using Outbox = std::function<void(std::string_view path, std::string_view method,
                                    const platform::GraphFields& fields)>;

  StandInSocial(OverlayStack& stack, const TextMeasure& measure, Outbox outbox)
      : stack_(stack), measure_(measure), outbox_(std::move(outbox)) {}

  void init() override {}
  platform::SignIn status() override { return status_.sign_in(); }
  void login(const std::vector<std::string>& permissions) override;
  void graph(std::string_view path, std::string_view method,
             const platform::GraphFields& fields) override;

 private:
  OverlayStack& stack_;
  const TextMeasure& measure_;
  Outbox outbox_;
  common::SignInStatus status_;
};

}  // namespace korvana::overlay
