/*
 * Tests whether a number may stand as a synced value of its kind; NaN and infinities fail the flag
 * and date tests.
 */
#include <cmath>

#include "core/progress_code.h"
#include "core/rest_choice.h"
#include "save/keys.h"

namespace korvana::save {

bool valid_progress_code(double value) { return core::code_digits(value).has_value(); }

bool valid_flag(double value) { return value == 0 || value == 1; }

bool valid_date_time(double value) { return std::isfinite(value); }

bool valid_rest_length(double value) { return core::valid_rest_choice(value); }

}  // namespace korvana::save
