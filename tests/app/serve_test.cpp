// `vltjc serve` against a demo company, driven by a plain HTTP and WebSocket
// client as a hostile or careless browser would: wrong tokens, foreign
// origins, forged events, dropped connections, binds beyond this machine.
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "app/demo/demo_company.h"
#include "app/serve/base64.h"
#include "app/serve/browser_session.h"
#include "app/serve/browser_view.h"
#include "app/serve/dropped_files.h"
#include "app/serve/file_offers.h"
#include "app/serve/request_fields.h"
#include "app/serve/server.h"
#include "frame/frame.h"
#include "platform/data/company.h"
#include "platform/data/tables/jc_limits.h"
#include "platform/data/tables/jc_phase.h"
#include "platform/data/tables/sys.h"
#include "platform/kits/desktop_opener.h"
#include "platform/runtime/file.h"
#include "platform/runtime/shown_file_name.h"
#include "platform/runtime/text.h"
#include "reportdefs/analysis_definition.h"
#include "serve_client/serve_client.h"
#include "host_program.h"
#include "serve_fixture.h"

namespace {

using ::testing::HasSubstr;
using namespace serve_test;

TEST_F(ServeTest, OnlyTheTokenAddressSignsABrowserInWithAStrictHttpOnlyCookie) {
  startServer();
  const auto wrong = httpGet(server_->port(), "/?token=" + std::string(server_->token().size(), '0'));
  EXPECT_EQ(wrong.status, 403);
  EXPECT_EQ(wrong.setCookie, "");
  EXPECT_THAT(log(), HasSubstr("refused a sign-in with a wrong token"));
  EXPECT_EQ(httpGet(server_->port(), "/").status, 403);
  EXPECT_EQ(httpGet(server_->port(), "/app.js").status, 403);

  const std::string first = server_->token();
  const auto right = httpGet(server_->port(), "/?token=" + first);
  EXPECT_EQ(right.status, 303);
  EXPECT_THAT(right.setCookie, HasSubstr("HttpOnly"));
  EXPECT_THAT(right.setCookie, HasSubstr("SameSite=Strict"));
  // The token signs one browser in; the next browser needs the next address.
  const auto again = httpGet(server_->port(), "/?token=" + first);
  EXPECT_EQ(again.status, 403);
  EXPECT_EQ(again.setCookie, "");
  EXPECT_THAT(again.body, HasSubstr("has been used"));
  EXPECT_NE(server_->token(), first);
  EXPECT_THAT(server_->url(), HasSubstr("token=" + server_->token()));
  {
    std::lock_guard lock(logMutex_);
    ASSERT_EQ(announced_.size(), 1u);
    EXPECT_EQ(announced_.back(), server_->url());
  }
  const std::string cookie = browserCookie(*server_);
  const auto page = httpGet(server_->port(), "/", {{"Cookie", "vltjc_browser=" + cookie}});
  EXPECT_EQ(page.status, 200);
  EXPECT_THAT(page.body, HasSubstr("<script type=\"module\" src=\"/app.js\">"));
  EXPECT_EQ(httpGet(server_->port(), "/", {{"Cookie", "vltjc_browser=" + cookie + "x"}}).status, 403);
  // A name pointed at this machine by another site (DNS rebinding) is not this machine's.
  const Headers rebound = {{"Cookie", "vltjc_browser=" + cookie}, {"Host", fmt::format("evil.example:{}", server_->port())}};
  EXPECT_EQ(httpGet(server_->port(), "/", rebound).status, 421);
  EXPECT_EQ(httpGet(server_->port(), "/", {{"Cookie", "vltjc_browser=" + cookie}, {"Host", fmt::format("localhost:{}", server_->port())}}).status, 200);
  EXPECT_THAT(log(), HasSubstr("refused a request for another host"));
}

TEST_F(ServeTest, TheSocketOpensOnlyForASignedInBrowserOfTheSameOrigin) {
  startServer();
  const std::string origin = fmt::format("http://127.0.0.1:{}", server_->port());
  const std::string cookie = "vltjc_browser=" + browserCookie(*server_);
  struct Case {
    Headers headers;
    bool opens;
    const char* logged;
  };
  const Case cases[] = {
      {{{"Origin", origin}, {"Cookie", cookie}}, true, ""},
      {{{"Origin", "http://evil.example"}, {"Cookie", cookie}}, false, "a foreign origin \"http://evil.example\""},
      {{{"Origin", fmt::format("http://localhost:{}", server_->port())}, {"Cookie", cookie}}, false, "a foreign origin"},
      {{{"Cookie", cookie}}, false, "a foreign origin \"none\""},
      {{{"Origin", origin}}, false, "has not opened the token address"},
      {{{"Origin", "http://evil.example:1"}, {"Host", "evil.example:1"}, {"Cookie", cookie}}, false, "another host"},
  };
  for (const Case& c : cases) {
    Socket socket(server_->port(), c.headers);
    EXPECT_EQ(socket.open(), c.opens) << c.logged;
    EXPECT_THAT(log(), HasSubstr(c.logged));
  }
}

TEST_F(ServeTest, OnlyACompanyUserSignsIn) {
  startServer();
  Socket socket(server_->port(), browser());
  const json refused = socket.signIn({{"type", "signin"}, {"user", "NOBODY"}});
  EXPECT_EQ(refused["type"], "signin");
  EXPECT_THAT(refused["refused"].get<std::string>(), HasSubstr("not a user of this company"));
  EXPECT_THAT(log(), HasSubstr("refused a sign-in as \"NOBODY\""));
  EXPECT_EQ(topTitle(socket.signIn({{"type", "signin"}, {"user", "ADM"}})), "Job Cost");
}

TEST_F(ServeTest, AUserIdSignsInWhateverItsCaseAsTheCompanySpellsIt) {
  startServer();
  for (const char* given : {"adm", "Adm", "aDm"}) {
    Socket socket(server_->port(), browser());
    ASSERT_TRUE(socket.open());
    const json welcome = socket.send({{"type", "signin"}, {"user", given}});
    ASSERT_EQ(welcome["type"], "welcome") << given << ": " << welcome.dump();
    EXPECT_EQ(welcome["user"], "ADM") << given;
    EXPECT_EQ(topTitle(socket.read()), "Job Cost") << given;
  }
  Socket near(server_->port(), browser());
  ASSERT_TRUE(near.open());
  EXPECT_EQ(near.signIn({{"type", "signin"}, {"user", "ad"}})["type"], "signin");
}

TEST_F(ServeTest, ForgedEventsAreRefusedAndLoggedAndTheSessionGoesOn) {
  startServer();
  auto socket = signedIn("ADM");
  json screen = openJobs(*socket);
  const std::string hidden = useOf(screen, [](const json& c) { return c["kind"] == "button" && !c["visible"].get<bool>(); });
  ASSERT_NE(hidden, "") << "the job list has no hidden button to forge a press of";
  const std::string list = useOf(screen, [](const json& c) { return c["kind"] == "list"; });
  std::size_t listRows = 0;
  for (const json& c : topWindow(screen)["controls"])
    if (c["use"] == list) listRows = c["rows"].size();
  ASSERT_GT(listRows, 1u);

  struct Case {
    const char* name;
    std::string message;
    const char* reason;
  };
  const std::vector<Case> cases = {
      {"unknown control", act({press("?NoSuchButton")}).dump(), "has no control"},
      {"hidden button", act({press(hidden)}).dump(), "is hidden"},
      {"row out of range", act({{{"action", "pick"}, {"control", list}, {"row", listRows + 1}}}).dump(), "there is no row"},
      {"row not a number", act({{{"action", "pick"}, {"control", list}, {"row", "2"}}}).dump(), "not a whole number"},
      {"oversize text", act({{{"action", "type"}, {"control", list}, {"text", std::string(5000, 'x')}}}).dump(), "at most 4096"},
      {"unknown action", act({{{"action", "format"}, {"control", list}}}).dump(), "there is no action"},
      {"unknown key", act({{{"action", "key"}, {"key", "Hyper+Q"}}}).dump(), ""},
      {"too many actions", act(std::vector<json>(17, press("?Close"))).dump(), "at most 16"},
      {"unknown message", json({{"type", "shutdown"}}).dump(), "there is no message"},
      {"not JSON", "{\"type\": \"act\", ", "not JSON"},
  };
  for (const Case& c : cases) {
    const std::size_t lines = logLines();
    socket->write(c.message);
    const json answer = socket->read();
    EXPECT_EQ(answer["type"], "screen") << c.name;
    ASSERT_TRUE(answer.contains("refused")) << c.name;
    EXPECT_THAT(answer["refused"].get<std::string>(), HasSubstr(c.reason)) << c.name;
    EXPECT_EQ(topTitle(answer), "Job Setup") << c.name;
    EXPECT_GT(logLines(), lines) << c.name << ": not logged";
  }
  EXPECT_THAT(log(), HasSubstr("refused from ADM"));

  // A disabled field: the job's ID once the job (an open one) is up for change.
  screen = socket->send(act({{{"action", "pick"}, {"control", list}, {"row", 1}}, press(buttonUse(screen, "Change"))}));
  ASSERT_THAT(topTitle(screen), HasSubstr("Changing a Job")) << screen.value("refused", "");
  const json typed = socket->send(act({{{"action", "type"}, {"control", "?JCH:JobID"}, {"text", "X1"}}}));
  EXPECT_THAT(typed.value("refused", ""), HasSubstr("is disabled"));

  // F1 is passed on: the screen names the window's help topic.
  const json help = socket->send(act({{{"action", "key"}, {"key", "F1"}}}));
  ASSERT_TRUE(help.contains("help")) << "F1 named no help topic";
  EXPECT_EQ(help["help"].size(), 1u);
  EXPECT_FALSE(socket->send({{"type", "screen"}}).contains("help"));  // named once

  // Unharmed: the session still takes what a person does.
  screen = socket->send(act({press(buttonUse(help, "Cancel"))}));
  EXPECT_EQ(topTitle(screen), "Job Setup");
  EXPECT_FALSE(screen.contains("refused"));
}

TEST_F(ServeTest, ADroppedBrowserComesBackWithinTheGraceOrItsSessionEndsAndReleasesItsHold) {
  startServer();
  const Headers admBrowser = browser();
  auto adm = signedIn("ADM", admBrowser);
  json screen = openJobs(*adm);
  screen = adm->send(act({press(buttonUse(screen, "Change"))}));
  ASSERT_THAT(topTitle(screen), HasSubstr("Changing a Job"));
  const std::string resumeId = adm->resumeId();
  adm->drop();
  ASSERT_TRUE(waitForParked(1));

  // Another browser cannot take the session; its own browser can, within the grace.
  Socket stranger(server_->port(), browser());
  EXPECT_EQ(stranger.send({{"type", "resume"}, {"id", resumeId}})["type"], "signin");
  Socket back(server_->port(), admBrowser);
  EXPECT_EQ(back.send({{"type", "resume"}, {"id", resumeId}})["type"], "welcome");
  EXPECT_THAT(topTitle(back.read()), HasSubstr("Changing a Job"));

  // ACC is refused the held job meanwhile.
  auto acc = signedIn("ACC");
  json other = openJobs(*acc);
  other = acc->send(act({press(buttonUse(other, "Change"))}));
  EXPECT_EQ(topWindow(other)["kind"], "message") << topTitle(other);
  other = acc->send(act({press(buttonUse(other, "OK"))}));
  EXPECT_EQ(topTitle(other), "Job Setup");

  back.drop();
  ASSERT_TRUE(waitForLog("the session of ADM ended: its browser did not come back")) << log();
  EXPECT_EQ(server_->sessions(), 1u);  // ACC's
  other = acc->send(act({press(buttonUse(other, "Change"))}));
  EXPECT_THAT(topTitle(other), HasSubstr("Changing a Job"));
}


TEST_F(ServeTest, AMessageDeeperOrLargerThanThePageSendsIsRefusedAndEverySessionGoesOn) {
  startServer();
  auto adm = signedIn("ADM");
  auto acc = signedIn("ACC");
  openJobs(*adm);
  const std::string deep = std::string(100'000, '[') + std::string(100'000, ']');
  std::string values = "[0";
  for (int i = 0; i < 5000; ++i) values += ",0";
  values += "]";
  const std::string large =
      json({{"type", "act"}, {"actions", json::array()}, {"pad", std::string(vltjc::serve::BrowserSession::kMaxMessage, 'x')}})
          .dump();
  struct Case {
    const char* name;
    std::string message;
    const char* reason;
  };
  const std::vector<Case> cases = {
      {"100,000 nested lists", deep, "nested more than 16 levels deep"},
      {"nested in an action", R"({"type":"act","actions":[)" + std::string(40, '[') + std::string(40, ']') + "]}",
       "nested more than 16 levels deep"},
      {"5,001 values", values, "more than 4096 values"},
      {"larger than a drop of files", large, "a message is larger than"},
  };
  for (const Case& c : cases) {
    adm->write(c.message);
    const json answer = adm->read();
    EXPECT_EQ(answer["type"], "screen") << c.name;
    EXPECT_THAT(answer.value("refused", ""), HasSubstr(c.reason)) << c.name;
    EXPECT_EQ(topTitle(answer), "Job Setup") << c.name;
  }
  EXPECT_THAT(log(), HasSubstr("refused from ADM: a message is nested"));
  // Before signing in the same is refused as a sign-in is.
  Socket fresh(server_->port(), browser());
  const json early = fresh.send(json::parse(R"({"type":"signin"})"));  // the page's first message
  fresh.write(deep);
  EXPECT_THAT(fresh.read().value("refused", ""), HasSubstr("nested more than 16 levels deep")) << early.dump();

  // The session that sent them, and another browser's, still take what a person does.
  const json still = adm->send({{"type", "screen"}});
  EXPECT_EQ(topTitle(still), "Job Setup");
  EXPECT_FALSE(adm->send(act({{{"action", "key"}, {"key", "Down"}}})).contains("refused"));
  EXPECT_EQ(topTitle(openJobs(*acc)), "Job Setup");
  EXPECT_EQ(server_->sessions(), 2u);
}

TEST_F(ServeTest, AConnectionThatSendsNoWholeRequestOrNeverSignsInIsClosed) {
  ServerOptions options;
  options.requestLimit = 300ms;
  startServer(options);
  const Headers headers = browser();
  std::string upgrade = fmt::format(
      "GET /ws HTTP/1.1\r\nHost: 127.0.0.1:{}\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
      "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n",
      server_->port());
  for (const auto& [name, value] : headers) upgrade += name + ": " + value + "\r\n";
  upgrade += "\r\n";
  struct Case {
    const char* name;
    std::string sent;
    const char* logged;
  };
  const std::vector<Case> cases = {
      {"nothing sent", "", "it sent no whole request in time"},
      {"half a request", fmt::format("GET / HTTP/1.1\r\nHost: 127.0.0.1:{}\r\n", server_->port()),
       "it sent no whole request in time"},
      {"a WebSocket never signed in", upgrade, "its page did not sign in in time"},
  };
  for (const Case& c : cases) {
    RawConnection connection(server_->port());
    if (!c.sent.empty()) connection.send(c.sent);
    EXPECT_TRUE(connection.closedWithin(5s)) << c.name;
    EXPECT_TRUE(waitForLog(std::string("closed a connection: ") + c.logged)) << c.name;
  }
  // A signed-in page may take its time.
  auto adm = signedIn("ADM", headers);
  std::this_thread::sleep_for(1s);
  EXPECT_EQ(topTitle(openJobs(*adm)), "Job Setup");
}

TEST_F(ServeTest, ConnectionsBeyondTheCapAreTurnedAwayWithAReason) {
  ServerOptions options;
  options.maxConnections = 3;
  startServer(options);
  std::vector<std::unique_ptr<RawConnection>> held;
  for (int i = 0; i < 3; ++i) held.push_back(std::make_unique<RawConnection>(server_->port()));
  // The three are taken before the next is asked for.
  for (int i = 0; i < 200 && log().find("turning") == std::string::npos; ++i) {
    const auto answer = httpGet(server_->port(), "/");
    if (answer.status == 503) {
      EXPECT_THAT(answer.body, HasSubstr("The server has 3 connections open, the most it takes"));
      break;
    }
    std::this_thread::sleep_for(20ms);
  }
  EXPECT_THAT(log(), HasSubstr("turning connections away: 3 are open"));
  held.pop_back();
  int status = 503;
  for (int i = 0; i < 200 && status == 503; ++i) {
    std::this_thread::sleep_for(20ms);
    status = httpGet(server_->port(), "/").status;
  }
  EXPECT_EQ(status, 403) << "a connection was not taken again once one closed";
}

TEST_F(ServeTest, ABrowserHoldsAtMostItsCapOfSessionsConnectedOrWaiting) {
  ServerOptions options;
  options.maxSessionsPerBrowser = 2;
  options.grace = 30s;
  startServer(options);
  const Headers crowded = browser();
  auto one = signedIn("ADM", crowded);
  auto two = signedIn("ACC", crowded);
  Socket three(server_->port(), crowded);
  const json refused = three.signIn({{"type", "signin"}, {"user", "ADM"}});
  EXPECT_EQ(refused["type"], "signin");
  EXPECT_THAT(refused.value("refused", ""), HasSubstr("this browser has 2 sessions open, the most it may have"));
  // A session waiting for its page still counts.
  two->drop();
  ASSERT_TRUE(waitForParked(1));
  EXPECT_EQ(three.signIn({{"type", "signin"}, {"user", "ADM"}})["type"], "signin");
  // Another browser is not refused.
  signedIn("ADM");
  EXPECT_EQ(server_->sessions(), 3u);
}

TEST_F(ServeTest, ANewTabOfTheBrowserTakesBackTheSessionItsClosedTabLeftWithTheUnsavedEdit) {
  ServerOptions options;
  options.grace = 30s;
  startServer(options);
  const Headers admBrowser = browser();
  auto adm = signedIn("ADM", admBrowser);
  json screen = openJobs(*adm);
  screen = adm->send(act({press(buttonUse(screen, "Change"))}));
  ASSERT_THAT(topTitle(screen), HasSubstr("Changing a Job"));
  screen = adm->send(act({{{"action", "type"}, {"control", "?JCH:JobName"}, {"text", "Not Saved Yet"}}}));
  ASSERT_EQ(controlText(screen, "?JCH:JobName"), "Not Saved Yet");
  adm->drop();
  ASSERT_TRUE(waitForParked(1));

  // Another browser's new tab is asked for a user, and takes nothing.
  Socket stranger(server_->port(), browser());
  EXPECT_EQ(stranger.send({{"type", "signin"}})["type"], "signin");
  EXPECT_EQ(server_->waitingForBrowser(), 1u);
  // The page of a new tab of the same browser asks as its first message does.
  Socket tab(server_->port(), admBrowser);
  const json back = tab.signIn({{"type", "signin"}});
  ASSERT_EQ(back["type"], "screen") << back.dump();
  EXPECT_THAT(topTitle(back), HasSubstr("Changing a Job"));
  EXPECT_EQ(controlText(back, "?JCH:JobName"), "Not Saved Yet");
  EXPECT_EQ(server_->waitingForBrowser(), 0u);
  EXPECT_EQ(server_->sessions(), 1u);
  EXPECT_THAT(log(), HasSubstr("ADM came back to the session of a closed tab"));
  // With none waiting, a new tab is asked for a user as before.
  Socket another(server_->port(), admBrowser);
  EXPECT_EQ(another.send({{"type", "signin"}})["type"], "signin");
}

TEST_F(ServeTest, APageThatStopsReadingLosesItsConnectionAndAfterTheGraceItsHold) {
  ServerOptions options;
  options.writeLimit = 300ms;
  startServer(options);
  auto adm = signedIn("ADM");
  json screen = openJobs(*adm);
  screen = adm->send(act({press(buttonUse(screen, "Change"))}));
  ASSERT_THAT(topTitle(screen), HasSubstr("Changing a Job"));
  const std::size_t screenSize = adm->lastSize();
  // Asks for far more screens than the connection's buffers hold, and reads none.
  const std::size_t asked = 64 * (std::size_t{1} << 20) / std::max<std::size_t>(screenSize, 1) + 1;
  for (std::size_t i = 0; i < asked; ++i) adm->write(R"({"type":"screen"})");
  ASSERT_TRUE(waitForLog("closed a connection: its page stopped reading what it was sent")) << log();
  ASSERT_TRUE(waitForLog("the session of ADM ended: its browser did not come back")) << log();
  auto acc = signedIn("ACC");
  json other = openJobs(*acc);
  other = acc->send(act({press(buttonUse(other, "Change"))}));
  EXPECT_THAT(topTitle(other), HasSubstr("Changing a Job")) << "the job is still held";
}

TEST_F(ServeTest, ABindBeyondThisMachineNeedsAProxyThatNamesTheUser) {
  ServerOptions open;
  open.company = *folder_ / "company";
  open.bind = "0.0.0.0";
  open.port = 0;
  const auto refused = Server::open(open);
  ASSERT_FALSE(refused.ok());
  EXPECT_THAT(refused.error().message, HasSubstr("--trust-user-header"));

  ServerOptions proxied;
  proxied.trustUserHeader = "X-Remote-User";
  startServer(proxied);
  EXPECT_EQ(httpGet(server_->port(), "/").status, 403);
  EXPECT_EQ(httpGet(server_->port(), "/", {{"X-Remote-User", "ADM"}}).status, 200);
  const std::string origin = fmt::format("http://127.0.0.1:{}", server_->port());
  Socket nobody(server_->port(), {{"Origin", origin}, {"X-Remote-User", "NOBODY"}});
  ASSERT_TRUE(nobody.open());
  EXPECT_EQ(nobody.signIn({{"type", "signin"}, {"user", "ADM"}})["type"], "signin");
  Socket adm(server_->port(), {{"Origin", origin}, {"X-Remote-User", "ADM"}});
  // The user is the proxy's, whatever the page names.
  const json welcome = adm.send({{"type", "signin"}, {"user", "ACC"}});
  EXPECT_EQ(welcome["user"], "ADM");
}


TEST_F(ServeTest, AFileTheWindowsGiveThePersonGoesToTheBrowserNeverToTheServersOpener) {
  vlt::kits::setOpenerMode(vlt::kits::OpenerMode::Record);
  vlt::kits::clearRecordedOpens();
  startServer();
  auto socket = signedIn("ADM");
  json screen = socket->send(act({press("?BrowseJCAnalysisLimits")}));
  ASSERT_EQ(topTitle(screen), "Job Analysis Reports");
  const int row = rowOf(screen, "?Browse:1", "Cost vs Budget - All Jobs");
  ASSERT_GT(row, 0);
  screen = settledScreen(*socket, socket->send(act({{{"action", "pick"}, {"control", "?Browse:1"}, {"row", row}}, press("?Print")})));
  // The previewer carries the title the report prints, not its procedure's name.
  ASSERT_EQ(topTitle(screen), "Print Preview - Cost vs Budget Job Cost Analysis") << screen.value("refused", "");
  screen = socket->send(act({press(buttonUse(screen, "Generate PDF File"))}));
  ASSERT_EQ(topTitle(screen), "PDF File Name and Location");
  screen = socket->send(act({{{"action", "type"}, {"control", "?FileName"}, {"text", "Offered.pdf"}}, press(buttonUse(screen, "Save"))}));
  ASSERT_EQ(topTitle(screen), "View PDF?") << screen.value("refused", "");
  screen = socket->send(act({press(buttonUse(screen, "Yes"))}));
  for (int i = 0; i < 200 && !screen.contains("offers"); ++i) {
    std::this_thread::sleep_for(20ms);
    screen = socket->send({{"type", "screen"}});
  }
  ASSERT_TRUE(screen.contains("offers")) << "the PDF was not offered to the browser";
  ASSERT_EQ(screen["offers"].size(), 1u);
  EXPECT_EQ(screen["offers"][0]["name"], "Offered.pdf");
  EXPECT_TRUE(vlt::kits::recordedOpens().empty()) << "the server's opener was asked to open " << vlt::kits::recordedOpens()[0];
  EXPECT_FALSE(socket->send({{"type", "screen"}}).contains("offers")) << "offered twice";

  const json offer = {{"type", "offer"}, {"number", screen["offers"][0]["number"]}};
  const json file = socket->send(offer);
  ASSERT_EQ(file["type"], "file");
  EXPECT_EQ(file["name"], "Offered.pdf");
  EXPECT_EQ(file["data"].get<std::string>().substr(0, 6), "JVBERi");  // "%PDF-" in base64
  EXPECT_THAT(socket->send(offer).value("refused", ""), HasSubstr("no file"));  // fetched once
  vlt::kits::setOpenerMode(vlt::kits::OpenerMode::Launch);
  fs::remove(*folder_ / "company" / "Offered.pdf");  // the company's PDF list is another test's
}


// A detail listing of every job of a demo big enough to take many ticks,
// printed from its definition list in the browser: its progress window shows
// while it works, with a rising "n of N records processed", and takes Cancel;
// the frame's questions are answered as a person would, and nothing is left
// behind. Another browser's session answers meanwhile.
TEST_F(ServeTest, ALongRunShowsItsProgressAndStopsOnCancelWhileOtherSessionsWork) {
  const fs::path company = *folder_ / "every-job";
  ASSERT_TRUE(vltjc::demo::createDemoCompany(company, {80, 1}).ok());
  {
    using namespace vlt::tables;
    const vlt::data::ThreadCompany binding{vlt::data::Company(company)};
    ASSERT_EQ(JCLimits.open(), 0);
    JCLimits.clear();
    ASSERT_EQ(JCLimits.set(JCLimits.KEYLIMITID), 0);
    bool widened = false;
    while (JCLimits.next() == 0) {
      if (JCL.ReportTitle.str() != "Detail Listing - First Three Jobs") continue;
      JCL.SELECTEDJOBS = vltjc::kSelectAll;
      JCL.ReportTitle = "Detail Listing - Every Job";
      ASSERT_EQ(JCLimits.update(), 0);
      widened = true;
    }
    ASSERT_EQ(JCLimits.close(), 0);
    ASSERT_TRUE(widened);
  }
  ServerOptions options;
  options.company = company;
  startServer(options);
  auto runner = signedIn("ADM");
  json screen = runner->send(act({press("?BrowseJCDetailLimits")}));
  ASSERT_EQ(topTitle(screen), "Job Cost Detail Listing");
  const int row = rowOf(screen, "?Browse:1", "Detail Listing - Every Job");
  ASSERT_GT(row, 0);
  const std::set<std::string> before = filesIn(company);
  screen = runner->send(act({{{"action", "pick"}, {"control", "?Browse:1"}, {"row", row}}, press("?Print")}));
  // The answer comes while the run works, and each next screen as it goes on.
  ASSERT_TRUE(screen["working"].get<bool>()) << topTitle(screen);
  const auto next = [&] { screen = runner->send({{"type", "screen"}, {"after", screen["serial"]}}); };
  std::vector<long> counts;
  long total = 0;
  std::vector<int> bars;
  while (counts.size() < 3) {
    ASSERT_TRUE(screen["working"].get<bool>()) << "the run ended before it was cancelled: " << topTitle(screen);
    long done = 0;
    if (std::sscanf(textOf(screen, "?PctText").c_str(), "%ld of %ld records processed", &done, &total) == 2 &&
        (counts.empty() || done > counts.back())) {
      ASSERT_EQ(topTitle(screen), "Generating Report");
      counts.push_back(done);
      const std::string bar = useOf(screen, [](const json& c) { return c["kind"] == "progress"; });
      ASSERT_FALSE(bar.empty()) << "the progress window shows no bar";
      bars.push_back(std::stoi(valueOf(screen, bar)));
    }
    next();
  }
  EXPECT_GT(total, counts.back()) << "the run was not seen part-way";
  EXPECT_TRUE(std::is_sorted(bars.begin(), bars.end())) << ::testing::PrintToString(bars);

  // Another browser's session answers while the run works.
  auto other = signedIn("ACC");
  EXPECT_EQ(topTitle(openJobs(*other)), "Job Setup");
  next();
  ASSERT_TRUE(screen["working"].get<bool>()) << "the run ended before it was cancelled: " << topTitle(screen);

  // Cancel reaches the run; the frame's questions are answered as a person would.
  screen = runner->send(act({press(buttonUse(screen, "Cancel"))}));
  ASSERT_EQ(topWindow(screen)["kind"], "message") << topTitle(screen);
  EXPECT_EQ(textOf(screen, "?Text"), "Are you sure you want to CANCEL this Report?");
  screen = runner->send(act({{{"action", "answer"}, {"text", "Yes"}}}));
  ASSERT_EQ(textOf(screen, "?Text"), "Report Cancellation Requested!\n\nPreview Report generated so far?");
  screen = settledScreen(*runner, runner->send(act({{{"action", "answer"}, {"text", "No"}}})));
  EXPECT_FALSE(screen["working"].get<bool>());
  EXPECT_EQ(topTitle(screen), "Job Cost Detail Listing");
  EXPECT_EQ(filesIn(company), before) << "the cancelled run left a file in the company folder";
}

json dropFiles(const std::string& control, json files) {
  return {{"action", "dropFiles"}, {"control", control}, {"files", std::move(files)}};
}
json droppedFile(const std::string& name, std::string_view bytes) {
  return {{"name", name}, {"data", vltjc::serve::base64(bytes)}, {"modified", 1'700'000'000'000LL}};
}
// The text of the first cell of a list's rows.
std::vector<std::string> firstCells(const json& screen, const std::string& list) {
  std::vector<std::string> out;
  for (const json& c : topWindow(screen)["controls"])
    if (c["use"] == list)
      for (const json& row : c["rows"]) out.push_back(vlt::clip(row[0]["text"].get<std::string>()));
  return out;
}

TEST_F(ServeTest, FilesDroppedOnTheAttachmentsTabAreStoredAsInsertStoresThemUnderSafeNames) {
  const fs::path company = *folder_ / "company";
  const fs::path dropped = company / "Dropped Files";
  startServer();
  auto socket = signedIn("ADM");
  json screen = openJobs(*socket);
  screen = socket->send(act({pickRow(useOf(screen, [](const json& c) { return c["kind"] == "list"; }), 1),
                             press(buttonUse(screen, "Change"))}));
  ASSERT_THAT(topTitle(screen), HasSubstr("Changing a Job")) << screen.value("refused", "");
  const std::string jobId = topTitle(screen).substr(topTitle(screen).find('(') + 1, 6);
  // Not yet in front: the tab takes no files.
  EXPECT_THAT(socket->send(act({dropFiles("?Tab11", {droppedFile("a.txt", "a")})})).value("refused", ""),
              HasSubstr("takes no dropped files"));
  screen = socket->send(act({{{"action", "pickTab"}, {"control", "?Tab11"}}}));

  struct Refused {
    const char* name;
    json action;
    const char* reason;
  };
  const std::string tooLarge(vltjc::serve::BrowserSession::kMaxUpload + 1, 'x');
  const std::vector<Refused> refusals = {
      {"another control", dropFiles("?IMAGELIST", {droppedFile("a.txt", "a")}), "takes no dropped files"},
      {"too large", dropFiles("?Tab11", {droppedFile("big.bin", tooLarge)}), "larger than 10 MB"},
      {"too large together",
       dropFiles("?Tab11", {droppedFile("one.bin", tooLarge.substr(0, 6u << 20)), droppedFile("two.bin", tooLarge.substr(0, (4u << 20) + 1))}),
       "larger than 10 MB"},
      {"not base64", dropFiles("?Tab11", {{{"name", "a.txt"}, {"data", "a b!"}}}), "not base64"},
      {"no bytes", dropFiles("?Tab11", {{{"name", "a.txt"}}}), "without its bytes"},
      {"no files", dropFiles("?Tab11", json::array()), "no files"},
      {"a time past the clock", dropFiles("?Tab11", {{{"name", "a.txt"}, {"data", "YQ=="}, {"modified", std::int64_t{1} << 62}}}), "not a time"},
      {"too many files", dropFiles("?Tab11", json(std::vector<json>(17, droppedFile("a.txt", "a")))), "at most 16"},
      {"files as a drag id", {{"action", "drop"}, {"control", "?Tab11"}, {"drag", "~FILE"}}, "dropFiles"},
  };
  for (const Refused& c : refusals) {
    const json answer = socket->send(act({c.action}));
    EXPECT_THAT(answer.value("refused", ""), HasSubstr(c.reason)) << c.name;
    EXPECT_THAT(topTitle(answer), HasSubstr("Changing a Job")) << c.name;
  }
  EXPECT_FALSE(fs::exists(dropped)) << "a refused drop wrote a file";

  // Names from another machine: folders, a control character, a hidden name.
  const std::string drawing = "%PDF-1.4 site drawing";
  const std::string notes = "pour on Friday\n";
  screen = socket->send(act({dropFiles("?Tab11", {droppedFile("C:\\Users\\pat\\Site Drawing.pdf", drawing),
                                                  droppedFile("../../../pour\x01 notes.txt", notes)})}));
  ASSERT_EQ(topTitle(screen), "Attach?") << screen.value("refused", "");
  screen = socket->send(act({press(buttonUse(screen, "Yes"))}));
  ASSERT_THAT(topTitle(screen), HasSubstr("Changing a Job")) << screen.value("refused", "");
  EXPECT_THAT(firstCells(screen, "?IMAGELIST"), ::testing::IsSupersetOf({"Site Drawing.pdf", "pour notes.txt"}));
  EXPECT_EQ(fs::last_write_time(dropped / "pour notes.txt"),
            fs::file_time_type::clock::from_sys(std::chrono::system_clock::time_point(1'700'000'000'000ms)));

  // The rows and copies Insert makes: the name within the company folder, the type by extension, the company's store.
  const vlt::data::ThreadCompany binding{vlt::data::Company(company)};
  using namespace vlt::tables;
  std::map<std::string, std::pair<std::string, std::uint32_t>> rows;  // file name -> type, record
  ASSERT_EQ(Images.ensureOpen(), 0);
  ASSERT_EQ(Images.setFileOrder(), 0);
  while (Images.next() == 0)
    if (vlt::clip(IMG.Type.str()) == "JCHeader" && vlt::clip(IMG.StringID.str()) == jobId)
      rows[vlt::clip(IMG.FileName.str())] = {vlt::clip(IMG.ImageType.str()), IMG.RecordID};
  const std::pair<std::string, std::string> expected[] = {{"Site Drawing.pdf", drawing}, {"pour notes.txt", notes}};
  for (const auto& [name, bytes] : expected) {
    const std::string full = "Dropped Files/" + name;
    ASSERT_TRUE(rows.contains(full)) << full;
    EXPECT_EQ(rows[full].first, name.ends_with(".pdf") ? "PDF" : "TXT");
    const auto copy = vlt::readBytes(company / "Attachments" / std::to_string(rows[full].second));
    ASSERT_TRUE(copy.ok() && copy.value()) << name << ": no stored copy";
    EXPECT_EQ(**copy, bytes);
  }
  screen = socket->send(act({press(buttonUse(screen, "Cancel"))}));
}

TEST_F(ServeTest, ARowDraggedBetweenThePhaseCostCodeListsMovesAsTheArrowsDo) {
  startServer();
  auto socket = signedIn("ADM");
  json screen = openJobs(*socket);
  const std::string jobs = useOf(screen, [](const json& c) { return c["kind"] == "list"; });
  // Job 100001 bills by contractor draws.
  screen = socket->send(act({pickRow(jobs, rowOf(screen, jobs, "100001", 1)), press(buttonUse(screen, "Change")),
                             {{"action", "pickTab"}, {"control", "?Tab8"}}, pickRow("?PHASELISTDRAW", 1),
                             press("?CHANGE:2")}));
  ASSERT_THAT(topTitle(screen), HasSubstr("Changing a Scheduled Value")) << screen.value("refused", "");
  const std::uint32_t phase = [&] {
    for (const json& c : topWindow(screen)["controls"])
      if (c["use"] == "?JCP:PhaseNumber") return static_cast<std::uint32_t>(std::stoul(vlt::clip(c["text"].get<std::string>())));
    return 0u;
  }();
  screen = socket->send(act({press("?EditCostCodes")}));
  ASSERT_EQ(topTitle(screen), "Cost Code Selection") << screen.value("refused", "");
  // Every budget line of the demo's jobs is linked: a code leaves first, then comes back.
  const std::vector<std::string> assigned = firstCells(screen, "?AssignedList");
  ASSERT_FALSE(assigned.empty());
  const std::string code = assigned.front();

  // The phase's links as stored: by job and phase number.
  auto linked = [&] {
    const vlt::data::ThreadCompany binding{vlt::data::Company(*folder_ / "company")};
    using namespace vlt::tables;
    std::vector<std::string> codes;
    EXPECT_EQ(JCBillCode.ensureOpen(), 0);
    EXPECT_EQ(JCBillCode.setFileOrder(), 0);
    while (JCBillCode.next() == 0)
      if (vlt::clip(JCB.JobID.str()) == "100001" && static_cast<std::uint32_t>(JCB.Phase) == phase) codes.push_back(vlt::clip(JCB.CostCode.str()));
    return codes;
  };
  ASSERT_THAT(linked(), ::testing::Contains(code));

  // Onto the available list under the id it takes from the assigned list.
  EXPECT_THAT(socket->send(act({{{"action", "drop"}, {"control", "?AvailableList"}, {"drag", "FromList2"}}})).value("refused", ""),
              HasSubstr("takes no drops from \"FromList2\""));
  screen = socket->send(act({pickRow("?AssignedList", 1), {{"action", "drop"}, {"control", "?AvailableList"}, {"drag", "FromList"}}}));
  ASSERT_FALSE(screen.contains("refused")) << screen["refused"];
  EXPECT_THAT(firstCells(screen, "?AvailableList"), ::testing::Contains(code));
  EXPECT_THAT(firstCells(screen, "?AssignedList"), ::testing::Not(::testing::Contains(code)));
  EXPECT_THAT(linked(), ::testing::Not(::testing::Contains(code)));

  // And back onto the assigned list.
  screen = socket->send(act({pickRow("?AvailableList", rowOf(screen, "?AvailableList", code)),
                             {{"action", "drop"}, {"control", "?AssignedList"}, {"drag", "FromList2"}}}));
  ASSERT_FALSE(screen.contains("refused")) << screen["refused"];
  EXPECT_THAT(firstCells(screen, "?AssignedList"), ::testing::Contains(code));
  EXPECT_THAT(firstCells(screen, "?AvailableList"), ::testing::Not(::testing::Contains(code)));
  EXPECT_THAT(linked(), ::testing::Contains(code));
}

TEST(ServeDroppedFiles, ANameFromTheBrowserKeepsOnlyItsLastPartWithoutControlsOrLeadingDots) {
  using vltjc::serve::droppedFileName;
  const std::pair<std::string, std::string> cases[] = {
      {"plan.pdf", "plan.pdf"},
      {"C:\\Users\\pat\\plan.pdf", "plan.pdf"},
      {"../../etc/passwd", "passwd"},
      {"..", "Dropped file"},
      {".", "Dropped file"},
      {"", "Dropped file"},
      {"dir/", "Dropped file"},
      {".bashrc", "bashrc"},
      {" . .hidden .txt ", "hidden .txt"},
      {"line\nbreak\t.txt", "linebreak.txt"},
      {"bell\x07\x7f.doc", "bell.doc"},
      {"Ålesund façade.jpg", "Ålesund façade.jpg"},
      {std::string(150, 'a') + ".pdf", std::string(96, 'a') + ".pdf"},
      // Cut between characters, never inside one.
      {std::string(99, 'a') + "éé", std::string(99, 'a')},
  };
  for (const auto& [given, kept] : cases) EXPECT_EQ(droppedFileName(given), kept) << given;
}

TEST(ServeDroppedFiles, AKeptFileNeverReplacesOneThereNorFollowsALink) {
  std::string pattern = (fs::temp_directory_path() / "vlt-drops-XXXXXX").string();
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  const fs::path root(pattern);
  const fs::path folder = root / "Dropped Files";
  fs::create_directories(folder);
  std::ofstream(root / "outside.txt") << "outside";
  fs::create_symlink(root / "outside.txt", folder / "notes (2).txt");
  std::ofstream(folder / "notes.txt") << "first";
  const auto kept = vltjc::serve::keepDroppedFile(folder, "../notes.txt", "second", std::nullopt);
  ASSERT_TRUE(kept.ok()) << kept.error().message;
  EXPECT_EQ(*kept, folder / "notes (3).txt");
  EXPECT_EQ(**vlt::readBytes(*kept), "second");
  EXPECT_EQ(**vlt::readBytes(folder / "notes.txt"), "first");
  EXPECT_EQ(**vlt::readBytes(root / "outside.txt"), "outside");
  fs::remove_all(root);
}

TEST(ServeBase64, BytesComeBackAndTextThatIsNotBase64IsRefused) {
  using vltjc::serve::base64;
  using vltjc::serve::fromBase64;
  for (const std::string& bytes : {std::string(), std::string("a"), std::string("ab"), std::string("abc"),
                                  std::string("\0\xff\x10 binary\n", 12)})
    EXPECT_EQ(fromBase64(base64(bytes)), bytes);
  for (const char* text : {"YQ", "YQ=", "Y===", "=QQQ", "YQ==YQ==", "YW Jj", "YWJj\n", "YW-j", "YQ=a"})
    EXPECT_FALSE(fromBase64(text).has_value()) << text;
}

TEST(ServeFiles, OnlyFilesOfTheCompanyOrOfARunFolderAreOfferedEachFetchedOnce) {
  const fs::path temporary = fs::temp_directory_path();
  std::string pattern = (temporary / "vlt-offers-XXXXXX").string();
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  const fs::path root(pattern);
  std::string runPattern = (temporary / "vltjc-run-XXXXXX").string();
  ASSERT_NE(::mkdtemp(runPattern.data()), nullptr);
  const fs::path run(runPattern);
  const fs::path company = root / "company";
  fs::create_directories(company);
  const auto write = [](const fs::path& file, std::size_t size) { std::ofstream(file) << std::string(size, 'x'); };
  write(company / "a.pdf", 10);
  write(company / "big.txt", 101);
  write(run / "merged.pdf", 20);
  write(root / "outside.pdf", 10);
  fs::create_symlink(root / "outside.pdf", company / "link.pdf");

  vltjc::serve::FileOffers offers(company, 100);
  struct Case {
    fs::path file;
    int answer;
  };
  // A link leading out and a folder are refused as the boundary refuses them
  // (access denied) before anything says whether they are there.
  const Case cases[] = {{company / "a.pdf", vlt::kits::kDocumentOpened}, {run / "merged.pdf", vlt::kits::kDocumentOpened},
                        {root / "outside.pdf", 5},  {company / "link.pdf", 5}, {company / "none.pdf", 2},
                        {company / "big.txt", 8},   {run, 5}};
  for (const Case& c : cases) EXPECT_EQ(offers.take(c.file), c.answer) << c.file;
  const json announced = offers.announce();
  ASSERT_EQ(announced.size(), 2u);
  EXPECT_EQ(announced[1]["name"], "merged.pdf");
  EXPECT_EQ(announced[1]["size"], 20);
  EXPECT_TRUE(offers.announce().empty());
  const auto fetched = offers.fetch(announced[0]["number"]);
  ASSERT_TRUE(fetched.ok());
  EXPECT_EQ(fetched->name, "a.pdf");
  EXPECT_EQ(fetched->bytes, std::string(10, 'x'));
  EXPECT_FALSE(offers.fetch(announced[0]["number"]).ok());
  // Only the newest are kept while the browser does not fetch them.
  for (std::size_t i = 0; i < vltjc::serve::FileOffers::kKept + 2; ++i) offers.take(company / "a.pdf");
  EXPECT_EQ(offers.announce().size(), vltjc::serve::FileOffers::kKept);
  EXPECT_FALSE(offers.fetch(announced[1]["number"]).ok()) << "the oldest was not dropped";
  fs::remove_all(root);
  fs::remove_all(run);
}

TEST(ServeRequestFields, ValuesAndOriginsAreReadExactly) {
  using vltjc::serve::fieldValue;
  using vltjc::serve::originHost;
  EXPECT_EQ(fieldValue("a=1&token=ab12", "token", '&'), "ab12");
  EXPECT_EQ(fieldValue("xtoken=1&token=2", "token", '&'), "2");  // a longer name is another name
  EXPECT_EQ(fieldValue("token", "token", '&'), std::nullopt);
  EXPECT_EQ(fieldValue("token=", "token", '&'), "");
  EXPECT_EQ(fieldValue("a=1;  vltjc_browser=ff; b=2", "vltjc_browser", ';'), "ff");
  EXPECT_EQ(originHost("https://Jobs.Example.com:8443"), "jobs.example.com:8443");
  EXPECT_EQ(originHost("http://127.0.0.1:8470/"), "");
  EXPECT_EQ(originHost("null"), "");
  EXPECT_TRUE(vltjc::serve::sameSecret("ab12", "ab12"));
  EXPECT_FALSE(vltjc::serve::sameSecret("ab12", "ab13"));
  EXPECT_FALSE(vltjc::serve::sameSecret("ab12", "ab1"));
}

TEST_F(ServeTest, PdfFilesAreListedNewestFirstWithDateAndSize) {
  startServer();
  const fs::path company = *folder_ / "company";
  const auto now = fs::file_time_type::clock::now();
  const std::vector<std::pair<std::string, int>> made = {{"Old.pdf", 3}, {"New.pdf", 1}, {"Middle.pdf", 2}};
  for (const auto& [name, hoursAgo] : made) {
    std::ofstream(company / name) << std::string(static_cast<std::size_t>(100 * hoursAgo), 'x');
    fs::last_write_time(company / name, now - std::chrono::hours(hoursAgo));
  }
  auto socket = signedIn("ADM");
  const json files = socket->send({{"type", "files"}});
  for (const auto& [name, hoursAgo] : made) fs::remove(company / name);
  ASSERT_EQ(files["type"], "files");
  std::vector<std::string> names;
  for (const json& file : files["files"]) names.push_back(file["name"]);
  EXPECT_EQ(names, (std::vector<std::string>{"New.pdf", "Middle.pdf", "Old.pdf"}));
  const json& newest = files["files"][0];
  EXPECT_EQ(newest["size"], 100);
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(
      std::chrono::system_clock::now().time_since_epoch() - std::chrono::hours(1));
  EXPECT_NEAR(newest["modified"].get<double>(), static_cast<double>(seconds.count()), 60);
}

TEST(ServeFiles, AFileDialogShowsFoldersWithinTheCompanyAndFilterDescriptions) {
  using vltjc::serve::filterForBrowser;
  const fs::path company = fs::temp_directory_path() / "vlt-view-company";
  struct Folder {
    fs::path folder;
    const char* shown;
  };
  const Folder folders[] = {{company, "Company folder"},
                            {company / "Reports", "Company folder/Reports"},
                            {company / "Reports" / "..", "Company folder"},
                            {"Reports", "Company folder/Reports"},
                            {company.parent_path(), "Outside the company folder"},
                            {company / ".." / "other", "Outside the company folder"},
                            {"/etc", "Outside the company folder"}};
  for (const Folder& f : folders) EXPECT_EQ(vlt::nameWithinCompany(f.folder, company), f.shown) << f.folder;
  EXPECT_EQ(filterForBrowser("PDF Files|*.pdf|All Files|*.*"), "PDF Files (*.pdf); All Files (*.*)");
  EXPECT_EQ(filterForBrowser("Estimates|*.csv;*.txt"), "Estimates (*.csv;*.txt)");
  EXPECT_EQ(filterForBrowser(""), "");

  json dialog = {{"kind", "file"},
                 {"controls",
                  {{{"use", "?Filter"}, {"text", "PDF Files|*.pdf"}},
                   {{"use", "?Folder"}, {"text", (company / "Reports").string()}},
                   {{"use", "?FileName"}, {"text", "a.pdf"}}}}};
  vltjc::serve::showForBrowser(dialog, company);
  EXPECT_EQ(dialog["controls"][0]["text"], "Files of type: PDF Files (*.pdf)");
  EXPECT_EQ(dialog["controls"][1]["text"], "Folder: Company folder/Reports");
  EXPECT_EQ(dialog["controls"][2]["text"], "a.pdf");
  EXPECT_EQ(dialog.dump().find(company.string()), std::string::npos) << "the server's path reached the browser";
  json other = {{"kind", "window"}, {"controls", {{{"use", "?Folder"}, {"text", "/srv"}}}}};
  vltjc::serve::showForBrowser(other, company);
  EXPECT_EQ(other["controls"][0]["text"], "/srv");
}

// Every name a browser's windows take passes the session's file boundary:
// the file dialog refuses, as typed, a name outside the company folder, the
// company's own store, a pipe, a folder and a link leading out; a stored
// bonding export name outside the company is refused when the report prints.
// Nothing is written outside and the company's store is as it was; a name
// inside the company still makes its file.
TEST_F(ServeTest, NoNameFromTheBrowserReachesOutsideTheCompanyOrReplacesItsStore) {
  const fs::path company = *folder_ / "company";
  const fs::path outside = *folder_ / "outside.txt";
  ASSERT_TRUE(vlt::replaceFile(outside, "outside").ok());
  ASSERT_EQ(::mkfifo((company / "pipe").c_str(), 0600), 0);
  fs::create_symlink(outside, company / "leak.pdf");
  fs::create_directory(company / "folder.pdf");
  std::string bonding;
  {
    using namespace vlt::tables;
    const vlt::data::ThreadCompany binding{vlt::data::Company(company)};
    ASSERT_EQ(JCLimits.open(), 0);
    JCLimits.clear();
    ASSERT_EQ(JCLimits.set(JCLimits.KEYLIMITID), 0);
    while (bonding.empty() && JCLimits.next() == 0) {
      if (vlt::clip(JCL.REPORT.str()) != "Bonding Report") continue;
      JCL.ECJOURNAL = 1;
      JCL.JOBLIST = "../outside-export.txt";
      ASSERT_EQ(JCLimits.update(), 0);
      bonding = vlt::clip(JCL.ReportTitle.str());
    }
    ASSERT_EQ(JCLimits.close(), 0);
    ASSERT_FALSE(bonding.empty());
  }
  startServer();
  auto socket = signedIn("ADM");
  json screen = socket->send(act({press("?BrowseJCAnalysisLimits")}));
  const int row = rowOf(screen, "?Browse:1", "Cost vs Budget - All Jobs");
  ASSERT_GT(row, 0);
  screen = settledScreen(*socket, socket->send(act({{{"action", "pick"}, {"control", "?Browse:1"}, {"row", row}}, press("?Print")})));
  screen = socket->send(act({press(buttonUse(screen, "Generate PDF File"))}));
  ASSERT_EQ(topTitle(screen), "PDF File Name and Location");
  // Taken once the lists have opened: opening one fills in its definitions' defaults.
  std::string dump = vlt::test::companyDump(company);
  const struct {
    std::string name;
    const char* reason;
  } refused[] = {{"../outside.pdf", "outside the company folder"},
                 {outside.string(), "outside the company folder"},
                 {"/dev/null", "outside the company folder"},
                 {"leak.pdf", "outside the company folder"},
                 {"company.db", "the company's own database"},
                 {"company.db-wal", "the company's own database"},
                 {"company.db-journal", "the company's own database"},
                 {"pipe", "not a regular file"},
                 {"folder.pdf", "is a folder"}};
  const std::string save = buttonUse(screen, "Save");
  for (const auto& name : refused) {
    screen = socket->send(act({{{"action", "type"}, {"control", "?FileName"}, {"text", name.name}}, press(save)}));
    EXPECT_THAT(screen.value("refused", ""), HasSubstr(name.reason)) << name.name;
    EXPECT_EQ(topTitle(screen), "PDF File Name and Location") << name.name;
  }
  EXPECT_TRUE(vlt::test::companyDump(company) == dump) << "the company's store changed";
  screen = socket->send(act({{{"action", "type"}, {"control", "?FileName"}, {"text", "Boundary.pdf"}}, press(save)}));
  ASSERT_EQ(topTitle(screen), "View PDF?") << screen.value("refused", "");
  screen = settledScreen(*socket, socket->send(act({press(buttonUse(screen, "No"))})));
  EXPECT_EQ(vlt::readBytes(company / "Boundary.pdf")->value_or("").substr(0, 5), "%PDF-");

  // The bonding definition's stored export name, printed from its list.
  screen = socket->send(act({{{"action", "key"}, {"key", "Esc"}}}));
  screen = socket->send(act({press("?BrowseJCBondingLimits")}));
  const int bondingRow = rowOf(screen, "?Browse:1", bonding);
  ASSERT_GT(bondingRow, 0) << topTitle(screen);
  dump = vlt::test::companyDump(company);
  screen = settledScreen(*socket, socket->send(act({{{"action", "pick"}, {"control", "?Browse:1"}, {"row", bondingRow}}, press("?Print")})));
  std::string told;
  for (int i = 0; i < 5 && topWindow(screen)["kind"] == "message"; ++i) {
    for (const json& control : topWindow(screen)["controls"]) told += control.value("text", "") + " ";
    screen = settledScreen(*socket, socket->send(act({press(buttonUse(screen, "OK"))})));
  }
  EXPECT_THAT(told, HasSubstr("the file \"../outside-export.txt\" is outside the company folder"));
  EXPECT_THAT(topTitle(screen), HasSubstr("Print Preview")) << "the report still prints";
  EXPECT_TRUE(vlt::test::companyDump(company) == dump) << "the company's store changed";
  socket->drop();

  EXPECT_FALSE(fs::exists(*folder_ / "outside-export.txt"));
  EXPECT_FALSE(fs::exists(*folder_ / "outside.pdf"));
  EXPECT_EQ(*vlt::readBytes(outside), std::optional<std::string>("outside"));
  EXPECT_TRUE(fs::is_fifo(fs::symlink_status(company / "pipe")));
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(company / "leak.pdf")));
  EXPECT_TRUE(fs::is_directory(company / "folder.pdf") && fs::is_empty(company / "folder.pdf"));
  for (const char* made : {"pipe", "leak.pdf", "folder.pdf", "Boundary.pdf"}) fs::remove(company / made);
}

}  // namespace
