#pragma once
// Real WebDAV servers for the sync tests, each started by the test that needs it on a free
// loopback port and stopped with it: Apache httpd with mod_dav_fs, nginx with its dav and
// dav-ext modules, and SabreDAV under PHP's built-in server. Each serves a folder of its own as
// http://127.0.0.1:PORT/dav/ with Basic authentication for one user. Also a server that
// accepts connections and never answers.
//
// Run as root (as CI does), Apache and nginx serve as www-data, which then owns the folders
// they write.

#include <arpa/inet.h>
#include <fcntl.h>
#include <grp.h>
#include <netinet/in.h>
#include <pwd.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/temp_dir.h"

extern char** environ;

namespace korvana::testing {

enum class DavProgram { Apache, Nginx, SabreDav };

inline const char* name_of(DavProgram kind) {
  switch (kind) {
    case DavProgram::Apache: return "apache";
    case DavProgram::Nginx: return "nginx";
    case DavProgram::SabreDav: return "sabredav";
  }
  return "?";
}

inline constexpr DavProgram kDavPrograms[] = {DavProgram::Apache, DavProgram::Nginx, DavProgram::SabreDav};

// A loopback port nobody listens on right now.
inline int free_port() {
  const int s = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof a;
  int port = 0;
  if (::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
      ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &len) == 0) {
    port = ntohs(a.sin_port);
  }
  ::close(s);
  return port;
}

inline bool accepts_connections(int port) {
  const int s = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = htons(static_cast<uint16_t>(port));
  const bool ok = ::connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
  ::close(s);
  return ok;
}

// Starts argv[0] (a path) with `env` added to this process's environment; its output goes to
// `log`. Returns its process id, or -1.
inline pid_t spawn(const std::vector<std::string>& argv, const std::string& log,
                   const std::map<std::string, std::string>& env = {}) {
  std::vector<std::string> vars;
  for (char** e = environ; *e; ++e) vars.emplace_back(*e);
  for (const auto& [k, v] : env) vars.push_back(k + "=" + v);
  std::vector<char*> envp, args;
  for (auto& v : vars) envp.push_back(v.data());
  envp.push_back(nullptr);
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  pid_t pid = -1;
  if (posix_spawn(&pid, args[0], &actions, nullptr, args.data(), envp.data()) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

inline int run_quietly(const std::vector<std::string>& argv, const std::string& log) {
  const pid_t pid = spawn(argv, log);
  int status = -1;
  if (pid > 0) ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class DavServer {
 public:
  static constexpr const char* kUser = "anna";
  static constexpr const char* kPassword = "correct horse 7";

  enum class Tls { Off, On };

  // `redirect`: where nginx's /moved/ sends a client; Tls::On: https with a certificate for
  // 127.0.0.1 from a CA made for this server alone (ca_file()). Both nginx only.
  explicit DavServer(DavProgram kind, std::string redirect = "http://127.0.0.2/", Tls tls = Tls::Off)
      : kind_(kind), port_(free_port()), tls_(tls == Tls::On) {
    const std::string root = dir_.path();
    ::chmod(root.c_str(), 0755);  // the server's own user walks through it
    std::filesystem::create_directories(root + "/dav");
    std::filesystem::create_directories(root + "/run");
    run_quietly({"/usr/bin/htpasswd", "-bcB", "-C", "4", root + "/users", kUser, kPassword},
                log_path());
    const bool root_user = ::geteuid() == 0;
    std::string listen = "listen 127.0.0.1:" + std::to_string(port_) + ";";
    if (tls_) {
      make_certificates(root + "/run");
      listen = "listen 127.0.0.1:" + std::to_string(port_) + " ssl;\n    ssl_certificate " + root +
               "/run/server.pem;\n    ssl_certificate_key " + root + "/run/server.key;";
    }
    if (root_user && kind != DavProgram::SabreDav) {
      for (const char* sub : {"/dav", "/run"}) own_by_www_data(root + sub);
    }
    const std::map<std::string, std::string> values = {
        {"@ROOT@", root},
        {"@PORT@", std::to_string(port_)},
        {"@REDIRECT@", redirect},
        {"@LISTEN@", listen},
        {"@ACCOUNT@", !root_user ? ""
                      : kind == DavProgram::Apache ? "User www-data\nGroup www-data"
                                                : "user www-data;"}};
    switch (kind) {
      case DavProgram::Apache:
        fill(std::string(KORVANA_DAV_SERVERS) + "/apache.conf.in", root + "/apache.conf", values);
        pid_ = spawn({"/usr/sbin/apache2", "-f", root + "/apache.conf", "-DFOREGROUND"}, log_path());
        break;
      case DavProgram::Nginx:
        fill(std::string(KORVANA_DAV_SERVERS) + "/nginx.conf.in", root + "/nginx.conf", values);
        pid_ = spawn({"/usr/sbin/nginx", "-c", root + "/nginx.conf", "-e", root + "/run/error.log"},
                     log_path());
        break;
      case DavProgram::SabreDav:
        pid_ = spawn({"/usr/bin/php", "-S", "127.0.0.1:" + std::to_string(port_),
                      std::string(KORVANA_DAV_SERVERS) + "/sabredav.php"},
                     log_path(),
                     {{"KORVANA_DAV_ROOT", root + "/dav"}, {"KORVANA_DAV_USERS", root + "/users"},
                      {"KORVANA_DAV_DELAY", root + "/run/delay"}});
        break;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (pid_ > 0 && !accepts_connections(port_) && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    up_ = pid_ > 0 && accepts_connections(port_);
  }

  ~DavServer() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    for (int i = 0; i < 300; ++i) {  // 3 s, then it is killed
      if (::waitpid(pid_, nullptr, WNOHANG) == pid_) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
  DavServer(const DavServer&) = delete;
  DavServer& operator=(const DavServer&) = delete;

  bool up() const { return up_; }
  DavProgram kind() const { return kind_; }
  int port() const { return port_; }
  // The folder a user would give: http://127.0.0.1:PORT/dav/
  std::string url() const {
    return std::string(tls_ ? "https" : "http") + "://127.0.0.1:" + std::to_string(port_) + "/dav/";
  }
  // The certificate of the CA that signed an https server's certificate.
  std::string ca_file() const { return dir_.path() + "/run/ca.pem"; }
  // From now on every answer comes `ms` milliseconds late (SabreDAV only).
  void delay_answers(int ms) const { write_all(dir_.path() + "/run/delay", std::to_string(ms)); }
  // The served folder on this machine's disk.
  std::string folder() const { return dir_.path() + "/dav"; }
  // What the server printed, for a failed test's message.
  std::string log() const {
    return read_all(log_path()) + read_all(dir_.path() + "/run/error.log");
  }

 private:
  std::string log_path() const { return dir_.path() + "/server.log"; }

  // A CA and, signed by it, a certificate for 127.0.0.1: server.pem and server.key in `dir`.
  void make_certificates(const std::string& dir) const {
    const std::string log = log_path();
    run_quietly({"/usr/bin/openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
                 "-nodes", "-days", "2", "-subj", "/CN=Korvana test CA", "-keyout", dir + "/ca.key", "-out",
                 dir + "/ca.pem", "-addext", "basicConstraints=critical,CA:TRUE", "-addext",
                 "keyUsage=critical,keyCertSign"},
                log);
    run_quietly({"/usr/bin/openssl", "req", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
                 "-subj", "/CN=127.0.0.1", "-keyout", dir + "/server.key", "-out", dir + "/server.csr"},
                log);
    write_all(dir + "/server.ext", "subjectAltName=IP:127.0.0.1\n");
    run_quietly({"/usr/bin/openssl", "x509", "-req", "-in", dir + "/server.csr", "-CA", dir + "/ca.pem", "-CAkey",
                 dir + "/ca.key", "-CAcreateserial", "-days", "2", "-extfile", dir + "/server.ext", "-out",
                 dir + "/server.pem"},
                log);
  }

  static void own_by_www_data(const std::string& path) {
    const passwd* pw = ::getpwnam("www-data");
    if (pw) (void)::chown(path.c_str(), pw->pw_uid, pw->pw_gid);
  }

  static void fill(const std::string& from, const std::string& to,
                   const std::map<std::string, std::string>& values) {
    std::string text = read_all(from);
    for (const auto& [key, value] : values) {
      for (std::size_t at; (at = text.find(key)) != std::string::npos;) text.replace(at, key.size(), value);
    }
    write_all(to, text);
  }

  TempDir dir_;
  DavProgram kind_;
  int port_;
  bool tls_;
  pid_t pid_ = -1;
  bool up_ = false;
};

// Listens on a loopback port and never accepts or answers: connections are made (the kernel
// completes them) and then nothing comes. `port` 0: a free one; else that port, such as one a
// server that answered before has just left (a folder whose server hangs).
class SilentServer {
 public:
  explicit SilentServer(int port = 0) : socket_(::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0)) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(static_cast<uint16_t>(port));
    const int reuse = 1;
    (void)::setsockopt(socket_, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);
    socklen_t len = sizeof a;
    if (::bind(socket_, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 && ::listen(socket_, 16) == 0 &&
        ::getsockname(socket_, reinterpret_cast<sockaddr*>(&a), &len) == 0) {
      port_ = ntohs(a.sin_port);
    }
  }
  ~SilentServer() {
    for (const int c : accepted_) ::close(c);
    ::close(socket_);
  }
  SilentServer(const SilentServer&) = delete;
  SilentServer& operator=(const SilentServer&) = delete;

  int port() const { return port_; }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/dav/"; }
  // How many connections were made so far (they are taken in and stay silent).
  int connections() {
    for (int c; (c = ::accept4(socket_, nullptr, nullptr, SOCK_NONBLOCK)) >= 0;) accepted_.push_back(c);
    return static_cast<int>(accepted_.size());
  }

 private:
  int socket_;
  std::vector<int> accepted_;
  int port_ = 0;
};

}  // namespace korvana::testing
