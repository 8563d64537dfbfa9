#pragma once
// What a save document must hold to be restored: the app's own keys with values of their type.

#include <optional>
#include <string>
#include <string_view>

#include "platform/status.h"
#include "storage/ini_document.h"

namespace korvana::backup {

enum class ValueKind { Any, Number, Text };

// The kind of value the app keeps under the key; Any for keys the app does not know.
ValueKind kind_of(std::string_view section, std::string_view key);

// Ok when the document can be restored; else Code::Invalid with what is wrong with it, in a
// sentence: a section or key name that set() would not take, a known number that is not one, a progress code that is none of the 72, a day record
// whose key is no whole number from 0 or whose reps are not a finite number from 0.
platform::Status check_save(const storage::IniDocument& doc);

// "[section] key", as messages name a value.
std::string value_name(std::string_view section, std::string_view key);

}  // namespace korvana::backup
