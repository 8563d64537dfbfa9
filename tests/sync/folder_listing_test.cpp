// The folder's listing: the multistatus XML as servers write it, and which entries name files
// of the folder.

#include <gtest/gtest.h>

#include "dav_xml/expat_multistatus_reader.h"
#include "sync/folder_address.h"

namespace korvana::sync {
namespace {

TEST(FolderListing, ReadsEachResponseWhateverPrefixTheServerUses) {
  const std::string xml =
      "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
      "<D:multistatus xmlns:D=\"DAV:\" xmlns:ns0=\"DAV:\">"
      "<D:response xmlns:lp1=\"DAV:\"><D:href>/dav/Korvana/</D:href><D:propstat><D:prop>"
      "<lp1:resourcetype><D:collection/></lp1:resourcetype></D:prop>"
      "<D:status>HTTP/1.1 200 OK</D:status></D:propstat></D:response>"
      "<response xmlns=\"DAV:\"><href>/dav/Korvana/a%20b.json</href>"
      "<propstat><prop><getetag>\"12-5f\"</getetag><resourcetype/></prop><status>HTTP/1.1 200 OK</status></propstat>"
      "<propstat><prop><x:other xmlns:x=\"urn:x\">&lt;ignored&gt;</x:other></prop><status>HTTP/1.1 404 Not Found</status></propstat>"
      "</response></D:multistatus>";
  const auto entries = dav_xml::ExpatMultistatusReader().read(xml);
  ASSERT_TRUE(entries) << entries.message();
  ASSERT_EQ(entries->size(), 2u);
  EXPECT_EQ((*entries)[0].href, "/dav/Korvana/");
  EXPECT_TRUE((*entries)[0].collection);
  EXPECT_EQ((*entries)[1].href, "/dav/Korvana/a%20b.json");
  EXPECT_EQ((*entries)[1].etag, "\"12-5f\"");
  EXPECT_FALSE((*entries)[1].collection);
}

TEST(FolderListing, WhatIsNoMultistatusIsRefused) {
  for (const char* text : {"", "<html><body>It works!</body></html>", "<D:multistatus xmlns:D=\"DAV:\">",
                           "<multistatus/>", "not xml at all"}) {
    EXPECT_FALSE(dav_xml::ExpatMultistatusReader().read(text)) << text;
  }
}

TEST(FolderListing, OnlyEntriesInsideTheFolderNameAFile) {
  const std::string folder = "https://h.example:8443/remote.php/dav/files/ann/Korvana/";
  struct Case {
    std::string href;
    std::optional<std::string> name;
  };
  const Case cases[] = {
      {"/remote.php/dav/files/ann/Korvana/", std::nullopt},
      {"/remote.php/dav/files/ann/Korvana", std::nullopt},
      {"/remote.php/dav/files/ann/Korvana/abc.json", "abc.json"},
      {"https://h.example:8443/remote.php/dav/files/ann/Korvana/abc.json", "abc.json"},
      {"/remote.php/dav/files/ann/Korvana/a%20b.json", "a b.json"},
      {"/remote.php/dav/files/ann/Korvana/sub/", "sub"},
      {"/remote.php/dav/files/ann/Korvana/sub/x.json", std::nullopt},
      {"https://elsewhere.example/remote.php/dav/files/ann/Korvana/abc.json", std::nullopt},
      {"/remote.php/dav/files/ann/Korvanax/abc.json", std::nullopt},
      {"/other/abc.json", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(name_in_folder(folder, c.href), c.name) << c.href;
  EXPECT_EQ(sync_folder_url("https://h.example/dav"), "https://h.example/dav/Korvana/");
  EXPECT_EQ(sync_folder_url("https://h.example/dav/"), "https://h.example/dav/Korvana/");
  EXPECT_EQ(shown_address("https://ann:secret@h.example/dav/"), "https://h.example/dav/");
  EXPECT_EQ(shown_address("https://h.example/a@b/"), "https://h.example/a@b/");
  EXPECT_EQ(device_of_file_name("0a1b.json"), "0a1b");
  EXPECT_EQ(device_of_file_name(".json"), std::nullopt);
  EXPECT_EQ(device_of_file_name("a b.json"), std::nullopt);
  EXPECT_EQ(device_of_file_name("abc.txt"), std::nullopt);
}

}  // namespace
}  // namespace korvana::sync
