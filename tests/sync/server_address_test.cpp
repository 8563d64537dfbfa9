// Which server addresses sync talks to: https anywhere, http to this machine only, nothing else.

#include <gtest/gtest.h>

#include <string>

#include "common/native/server_address.h"

namespace korvana {
namespace {

// Checks which server addresses are accepted and what a refusal says. Most cases go through
// common::check_server_address, which takes the whole address and returns a status and the host it
// found. The last ones call sync::check_address directly with the scheme and host already split,
// as a caller with its own URL parser does. The first test looks at verdict and host, the second
// at the exact messages.
TEST(ServerAddress, HttpsAnywherePlainHttpOnlyToLoopbackNoOtherScheme) {
  const struct {
    const char* url;
    bool allowed;
    const char* host;
  } cases[] = {
      {"https://dav.example.org/remote.php/dav/files/anna/", true, "dav.example.org"},
      {"HTTPS://DAV.Example.org/", true, "dav.example.org"},
      {"https://192.168.1.20:8443/dav/", true, "192.168.1.20"},
      {"http://localhost:8080/dav/", true, "localhost"},
      {"http://LocalHost/dav/", true, "localhost"},
      {"http://127.0.0.1:18080/dav/", true, "127.0.0.1"},
      {"http://127.255.3.4/dav/", true, "127.255.3.4"},
      {"http://[::1]:8080/dav/", true, "::1"},
      {"http://dav.example.org/dav/", false, "dav.example.org"},
      {"http://192.168.1.20/dav/", false, "192.168.1.20"},
      {"http://128.0.0.1/dav/", false, "128.0.0.1"},
      {"http://localhost.example.org/", false, "localhost.example.org"},
      {"http://127.0.0.1.example.org/", false, "127.0.0.1.example.org"},
      {"http://[::2]/", false, "::2"},
      {"http://[::ffff:127.0.0.1]/", false, "::ffff:127.0.0.1"},
      {"ftp://127.0.0.1/dav/", false, ""},
      {"file:///home/anna/dav", false, ""},
      {"webdav://dav.example.org/", false, ""},
      {"dav.example.org/dav", false, ""},
      {"https://anna:pw@dav.example.org/", false, ""},
      {"https://dav.example.org/a b", false, ""},
      {"https://dav.example.org/\n", false, ""},
      {"", false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    const common::ServerAddress a = common::check_server_address(c.url);
    EXPECT_EQ(a.status.is_ok(), c.allowed) << a.status.message();
    if (*c.host) {
      EXPECT_EQ(a.host, c.host);
    }
    if (!c.allowed) {
      EXPECT_FALSE(a.status.message().empty());
    }
  }
}

// Each refusal in its own words; the rule is sync's, the parts libcurl's.
TEST(ServerAddress, ARefusalSaysWhatToDo) {
  const struct {
    const char* url;
    const char* says;
  } cases[] = {
      {"http://dav.example.org/", "Use https:// for dav.example.org: plain http is only for a server on this computer."},
      {"ftp://dav.example.org/", "The server address must start with https://."},
      {"https://dav.example.org/my folder/", "The server address has a space in it."},
      {" https://dav.example.org/", "The server address has a space in it."},
      {"https://dav.example.org/\n", "The server address is not a web address (it starts with https://)."},
      {"dav.example.org/dav", "The server address is not a web address (it starts with https://)."},
      {"https://anna:pw@dav.example.org/", "Give the user name apart, not inside the server address."},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(common::check_server_address(c.url).status.message(), c.says) << c.url;
  }
  // The web hands the browser's parts to the same rule.
  EXPECT_EQ(sync::check_address("https://[::1]/", sync::AddressParts{"HTTPS", "[::1]", false}).message(), "");
  EXPECT_EQ(sync::check_address("http://[::1]:8080/", sync::AddressParts{"http", "[::1]", false}).message(), "");
  // The host comes in with brackets, but the message names it without them.
  EXPECT_EQ(sync::check_address("http://[::2]/", sync::AddressParts{"http", "[::2]", false}).message(),
            "Use https:// for ::2: plain http is only for a server on this computer.");
  // No parts means the address could not be split, which refuses it even though this text looks
  // like a valid https address.
  EXPECT_EQ(sync::check_address("https://example.org", std::nullopt).message(),
            "The server address is not a web address (it starts with https://).");
}

}  // namespace
}  // namespace korvana
