/*
 * Stores, looks up and clears passwords through libsecret's synchronous calls, which block the
 * calling thread until the service replies. The calls that handle a password pass the same schema
 * and the same server and user pair, and that pair is what identifies an item. answers() tells
 * beforehand whether the service is usable; the class itself holds no state.
 */
#include "common/native/secret_service_store.h"

#include <libsecret/secret.h>
#include <sys/stat.h>

#include <cstdlib>

namespace korvana::common {
namespace {

using platform::Account;
using platform::Result;
using platform::Status;

// Built once and kept for the life of the process. The entry with a null name ends the attribute
// list. With SECRET_SCHEMA_NONE the schema's name takes part in matching, so changing it would
// leave passwords already stored unfound.
const SecretSchema* schema() {
  static const SecretSchema s = [] {
    SecretSchema out{};
    out.name = "app.korvana.SyncPassword";
    out.flags = SECRET_SCHEMA_NONE;
    out.attributes[0] = {"server", SECRET_SCHEMA_ATTRIBUTE_STRING};
    out.attributes[1] = {"user", SECRET_SCHEMA_ATTRIBUTE_STRING};
    out.attributes[2] = {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING};
    return out;
  }();
  return &s;
}

// The failure `error` reports, freeing it.
Status failure(GError* error, const char* what) {
  // The text is copied into the message before the error that owns it is freed.
  std::string message = std::string(what) + ": " + (error ? error->message : "no answer");
  if (error) g_error_free(error);
  return {Status::Code::Other, message};
}

// The bus is known by its address variable or, failing that, by a socket named bus in the runtime
// folder, such as /run/user/1000/bus. An empty variable counts as unset.
bool session_bus_known() {
  if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address && *address) return true;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  struct stat st {};
  return runtime && *runtime && ::stat((std::string(runtime) + "/bus").c_str(), &st) == 0;
}

}  // namespace

bool SecretServiceStore::answers() {
  if (!session_bus_known()) return false;
  GError* error = nullptr;
  ::SecretService* service = secret_service_get_sync(SECRET_SERVICE_OPEN_SESSION, nullptr, &error);
  if (!service) {
    if (error) g_error_free(error);
    return false;
  }
  // A bus without a keyring gives a proxy all the same; a collection to store in is the answer.
  const bool loaded = secret_service_load_collections_sync(service, nullptr, &error);
  if (error) g_error_free(error);
  g_object_unref(service);
  return loaded;
}

Result<std::string> SecretServiceStore::find(const Account& account) {
  GError* error = nullptr;
  // The attributes go as name and value pairs closed by a null; the names must be those of the
  // schema.
  gchar* found = secret_password_lookup_sync(schema(), nullptr, &error, "server", account.server.c_str(),
                                             "user", account.user.c_str(), nullptr);
  if (error) return failure(error, "the Secret Service did not answer");
  // No result and no error means the service replied but holds no such item.
  if (!found) return Status(Status::Code::NotFound, "no password is kept for " + account.user);
  std::string password(found);
  // Frees libsecret's buffer with its own function, which also wipes the password from it.
  secret_password_free(found);
  return password;
}

Status SecretServiceStore::keep(const Account& account, std::string_view password) {
  GError* error = nullptr;
  const std::string label = "Korvana sync: " + account.user + " at " + account.server;
  // The view need not end in a zero byte, which libsecret's C string requires.
  const std::string secret(password);
  // An item with the same attributes in the default collection is updated, not doubled.
  const gboolean stored = secret_password_store_sync(
      schema(), SECRET_COLLECTION_DEFAULT, label.c_str(), secret.c_str(), nullptr, &error, "server",
      account.server.c_str(), "user", account.user.c_str(), nullptr);
  if (!stored) return failure(error, "the Secret Service did not keep the password");
  return Status::ok();
}

Status SecretServiceStore::forget(const Account& account) {
  GError* error = nullptr;
  secret_password_clear_sync(schema(), nullptr, &error, "server", account.server.c_str(), "user",
                             account.user.c_str(), nullptr);
  // The call's return value is also false when there was nothing to remove, so the error alone
  // decides, and forgetting an unknown account succeeds.
  if (error) return failure(error, "the Secret Service did not forget the password");
  return Status::ok();
}

}  // namespace korvana::common
