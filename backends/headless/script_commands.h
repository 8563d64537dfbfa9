#pragma once
// The headless script language (docs/headless.md): one entry per kind of line.

#include <span>

#include "common/script/script_line.h"

namespace korvana::headless {

class HeadlessApp;

std::span<const common::ScriptCommand<HeadlessApp>> script_commands();

}  // namespace korvana::headless
