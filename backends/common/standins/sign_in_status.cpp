#include "common/standins/sign_in_status.h"

namespace korvana::common {

bool SignInStatus::ask() {
  if (status_ == "ASKING" || status_ == "AUTHORISED") return false;
  status_ = "ASKING";
  return true;
}

}  // namespace korvana::common
