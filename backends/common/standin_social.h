#pragma once
// The social client where the platform has none: a sign-in prompt that the user allows or
// refuses, and posts handed to a local outbox instead of a network.
//
// Status: "IDLE" until a sign-in is asked for, "ASKING" while the prompt is open (the app waits
// on any status it does not know), then "AUTHORISED" or "DENIED". A sign-in asked for while
// authorised changes nothing.

#include <functional>
#include <string>

#include "common/overlay_stack.h"
#include "platform/facebook_client.h"

namespace korvana::overlay {

class StandInSocial final : public platform::FacebookClient {
 public:
  using Outbox = std::function<void(std::string_view path, std::string_view method,
                                    const platform::GraphFields& fields)>;

  StandInSocial(OverlayStack& stack, const TextMeasure& measure, Outbox outbox)
      : stack_(stack), measure_(measure), outbox_(std::move(outbox)) {}

  void init() override {}
  std::string status() override { return status_; }
  void login(const std::vector<std::string>& permissions) override;
  void graph(std::string_view path, std::string_view method,
             const platform::GraphFields& fields) override;

 private:
  OverlayStack& stack_;
  const TextMeasure& measure_;
  Outbox outbox_;
  std::string status_ = "IDLE";
};

}  // namespace korvana::overlay
