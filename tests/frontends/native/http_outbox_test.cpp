// Play data from the game's services to a real HTTP receiver on this machine: the requests are
// OpenTelemetry logs in the JSON mapping (one resource with the install and the key, one scope,
// typed attributes) in a gzip body, a long queue goes in batches, a refused or unreachable endpoint
// is tried again until it takes the records (after what its Retry-After asks), a batch it will
// never take is dropped instead of holding up the rest, nothing is sent twice across a restart, and
// nothing at all once the player turned sharing off.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/log_capture.h"
#include "engine/play_data.h"
#include "engine/play_data_analytics.h"
#include "frontends/native/http_outbox.h"
#include "frontends/native/http_post.h"
#include "tests/common/fresh_platform.h"
#include "tests/common/fresh_store.h"
#include "tests/common/http_receiver.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// The same key goes to Connect and to StartSession, so searching the log records for it would find
// it whichever way it got in.
constexpr const char* kKey = "ABCDEFGHIJ0123456789";

// Quick retries: the receiver is on this machine.
constexpr Native::HttpOutbox::Timing kQuick{std::chrono::milliseconds(30000), std::chrono::milliseconds(20),
                                            std::chrono::milliseconds(80), std::chrono::milliseconds(5000),
                                            std::chrono::milliseconds(2000)};

// A test is one or more runs of the play data against one receiver. StartPlayData and StopPlayData
// begin and end a run, while the store, the receiver and the queue's directory last for the whole
// test, as they would between two starts of the game.
class HttpOutboxTest : public ::testing::Test, protected Testing::FreshPlatform {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("edgefall-outbox-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        // A test that stopped at a failed assertion may still have its outbox running. It has to
        // end before its queue file is deleted and before the receiver, a member of this fixture,
        // is destroyed.
        Engine::PlayData::SetCurrent(nullptr);
        fs::remove_all(dir);
    }

    fs::path Queue() const { return dir / Native::OutboxFile::FileName; }

    // The game's play data, sharing with the receiver.
    void StartPlayData() {
        auto made = std::make_unique<Native::HttpOutbox>(Queue(), kQuick);
        // The plain pointer is taken before ownership moves into the play data. It is good until
        // StopPlayData and must not be used after that; the next StartPlayData sets it anew.
        outbox = made.get();
        Engine::PlayData::SetCurrent(std::make_unique<Engine::PlayData>("test", nullptr, std::move(made)));
        // Sending needs the address and the key, so each run has to connect again, even when
        // records from the run before are already waiting in the queue.
        Engine::PlayData::Current().Connect(receiver.Url(), kKey);
    }
    // Ends the run: the outbox gives what waits its last chance and stops.
    static void StopPlayData() { Engine::PlayData::SetCurrent(nullptr); }

    // Every log record the receiver was sent, from the requests it accepted.
    std::vector<Json> AcceptedRecords() const {
        std::vector<Json> records;
        for (const auto& request : receiver.Requests()) {
            // A refused batch comes again in a later request, so counting refused requests would
            // show its records more than once.
            if (request.answered != 200) continue;
            const Json body = Json::parse(request.body);
            for (const Json& r : body["resourceLogs"][0]["scopeLogs"][0]["logRecords"]) records.push_back(r);
        }
        return records;
    }

    // Attributes are a list of key and value pairs, not an object, so they have to be searched.
    // The result is the typed wrapper, such as {"stringValue": "edgefall"}, and null for a missing
    // key, which equals no wrapper.
    static Json Attribute(const Json& list, const std::string& key) {
        for (const Json& kv : list) {
            if (kv["key"] == key) return kv["value"];
        }
        return nullptr;
    }

    // The level is passed as text, so it arrives as a stringValue even though it is a number here.
    void Level(const std::string& name, int level) { events.AddEvent(name, {{"level", std::to_string(level)}}); }

    // Holds the install id and the sharing choice. It outlives a single run, which is what lets a
    // second StartPlayData find the settings of the first.
    Testing::FreshStore store;
    Testing::HttpReceiver receiver;
    Engine::PlayDataEventAnalytics events;
    Native::HttpOutbox* outbox = nullptr;  // owned by the current play data
    fs::path dir;
};

TEST_F(HttpOutboxTest, ARequestIsOneResourceAndScopeWithTypedAttributesAndTheKeyOnlyInTheResource) {
    StartPlayData();
    events.StartSession(kKey, true);
    Level("start_level", 3);
    events.AddDesignEvent("level_result",
                          {{"level", int64_t{3}}, {"swipes", int64_t{7}}, {"seconds", 12.5}, {"replay", false}});
    Engine::PlayData::Current().SendSoon();
    ASSERT_TRUE(receiver.WaitFor(1));
    // Stopping before the records are read lets anything still queued arrive, so the counts below
    // are final.
    StopPlayData();

    const auto request = receiver.Requests().front();
    EXPECT_EQ(request.head.rfind("POST /v1/logs HTTP/1.1", 0), 0u) << request.head;
    EXPECT_NE(request.head.find("Content-Type: application/json"), std::string::npos);
    EXPECT_NE(request.head.find("Content-Encoding: gzip"), std::string::npos);
    // wireBytes is the size as sent and body the text after unpacking. The repeated field names
    // make JSON shrink well past half.
    EXPECT_LT(request.wireBytes * 2, request.body.size()) << "compressed at least by half";
    const Json body = Json::parse(request.body);
    ASSERT_EQ(body["resourceLogs"].size(), 1u);
    const Json& resource = body["resourceLogs"][0]["resource"]["attributes"];
    EXPECT_EQ(Attribute(resource, "service.name"), Json({{"stringValue", "edgefall"}}));
    EXPECT_EQ(Attribute(resource, "edgefall.platform"), Json({{"stringValue", "test"}}));
    EXPECT_EQ(Attribute(resource, "edgefall.application_key"), Json({{"stringValue", kKey}}));
    const std::string install = Attribute(resource, "edgefall.install.id")["stringValue"];
    EXPECT_EQ(install.size(), 32u);
    EXPECT_EQ(install, store.Store().GetString(Engine::PlayData::InstallIdKey)) << "kept with the player's settings";
    const Json& scope = body["resourceLogs"][0]["scopeLogs"];
    ASSERT_EQ(scope.size(), 1u);
    EXPECT_EQ(scope[0]["scope"]["name"], Engine::PlayData::ScopeName);

    const std::vector<Json> records = AcceptedRecords();
    ASSERT_EQ(records.size(), 3u);
    std::set<std::string> ids;
    for (const Json& r : records) {
        EXPECT_TRUE(r["timeUnixNano"].is_string());
        // The JSON mapping writes 64-bit integers as strings. The lower bound checks the unit: the
        // present time in microseconds would be a thousand times smaller and fail.
        EXPECT_GT(std::stoll(r["timeUnixNano"].get<std::string>()), 1'600'000'000'000'000'000LL);
        EXPECT_EQ(r["severityText"], "INFO");
        EXPECT_EQ(r["body"]["stringValue"], r["eventName"]);
        EXPECT_EQ(Attribute(r["attributes"], "session.id"), Attribute(records[0]["attributes"], "session.id"));
        // A set drops repeats, so three records with two equal ids would leave a size of 2 in the
        // check after the loop.
        ids.insert(Attribute(r["attributes"], "log.record.uid")["stringValue"].get<std::string>());
        EXPECT_EQ(r.dump().find(kKey), std::string::npos) << "the key is never in a log record";
    }
    EXPECT_EQ(ids.size(), 3u) << "every record has an id of its own";
    EXPECT_EQ(records[0]["eventName"], "session_start");
    EXPECT_EQ(Attribute(records[0]["attributes"], "error_reporting"), Json({{"boolValue", true}}));
    EXPECT_EQ(records[1]["eventName"], "start_level");
    EXPECT_EQ(Attribute(records[1]["attributes"], "level"), Json({{"stringValue", "3"}})) << "as the event fixes it";
    EXPECT_EQ(records[2]["eventName"], "level_result");
    // An integer travels as text inside intValue, while the double and the boolean next to it are
    // plain JSON values.
    EXPECT_EQ(Attribute(records[2]["attributes"], "swipes"), Json({{"intValue", "7"}}));
    EXPECT_EQ(Attribute(records[2]["attributes"], "seconds"), Json({{"doubleValue", 12.5}}));
    EXPECT_EQ(Attribute(records[2]["attributes"], "replay"), Json({{"boolValue", false}}));
    EXPECT_FALSE(fs::exists(Queue())) << "delivered records leave the queue";
}

TEST_F(HttpOutboxTest, ALongQueueGoesInBatchesInOrderEachRecordOnce) {
    StartPlayData();
    for (int i = 1; i <= 1200; ++i) Level("start_level", i);
    Engine::PlayData::Current().SendSoon();
    // Batches may have left while records still came: at least three requests, however cut.
    while (true) {
        const size_t requests = receiver.Requests().size();  // before the records, so none is missed
        if (AcceptedRecords().size() >= 1200) break;
        // Say two requests were counted and the third came in just after: waiting for three then
        // returns at once. Counting after the check could wait for a fourth that is not coming. A
        // wait that fails ends the test, so the loop cannot hang on a lost record.
        ASSERT_TRUE(receiver.WaitFor(requests + 1));
    }
    StopPlayData();

    const auto requests = receiver.Requests();
    EXPECT_GE(requests.size(), 3u);
    for (const auto& request : requests) {
        const size_t n = Json::parse(request.body)["resourceLogs"][0]["scopeLogs"][0]["logRecords"].size();
        // Just the upper limit is fixed. A batch may be smaller if it left while the loop above
        // was still adding records.
        EXPECT_LE(n, Native::HttpOutbox::BatchRecords);
    }
    const std::vector<Json> records = AcceptedRecords();
    ASSERT_EQ(records.size(), 1200u);
    for (int i = 0; i < 1200; ++i) {
        // Requests are read in the order they arrived, so level i + 1 at index i proves the order
        // both inside a batch and from one batch to the next.
        EXPECT_EQ(Attribute(records[i]["attributes"], "level")["stringValue"], std::to_string(i + 1));
    }
}

TEST_F(HttpOutboxTest, ARefusedOrUnreachableEndpointGetsTheRecordsOnceItTakesThem) {
    // Refused twice, then taken.
    receiver.Answer({503, 500});
    StartPlayData();
    Level("start_level", 1);
    Engine::PlayData::Current().SendSoon();
    ASSERT_TRUE(receiver.WaitFor(3));
    EXPECT_EQ(receiver.Requests()[0].body, receiver.Requests()[2].body) << "the same batch again";

    // The network goes away, records wait; it comes back and they arrive.
    receiver.Close();
    // Counted after closing, because the two refusals above may be in the number already. Two
    // failures more than this show that the outbox went on trying while nobody answered.
    const size_t failed = outbox->FailedRequests();
    Level("complete_level", 1);
    Engine::PlayData::Current().SendSoon();
    while (outbox->FailedRequests() < failed + 2) std::this_thread::yield();
    receiver.Reopen();
    // Tries made while the receiver was closed did not reach it, so the next request it sees is
    // the fourth.
    ASSERT_TRUE(receiver.WaitFor(4));
    StopPlayData();
    const std::vector<Json> records = AcceptedRecords();
    // Five or more tries, two records: neither the refusals nor the lost connection doubled or
    // dropped one.
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[1]["eventName"], "complete_level");
}

TEST_F(HttpOutboxTest, ABatchTheEndpointWillNeverTakeIsDroppedWithAWarningAndTheNextGoes) {
    // Made before the play data so that the warning, logged during the run, is caught.
    Engine::LogCapture log;
    receiver.Answer({400});
    StartPlayData();
    Level("start_level", 1);
    Engine::PlayData::Current().SendSoon();
    // The second record is added after the first request is in. Otherwise both could share the
    // batch that is answered with 400, and both would be dropped.
    ASSERT_TRUE(receiver.WaitFor(1));
    Level("start_level", 2);
    Engine::PlayData::Current().SendSoon();
    ASSERT_TRUE(receiver.WaitFor(2));
    StopPlayData();

    ASSERT_EQ(receiver.Requests().size(), 2u) << "the refused batch is not sent again";
    const std::vector<Json> records = AcceptedRecords();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(Attribute(records[0]["attributes"], "level")["stringValue"], "2");
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Warning,
                             "Play data: the endpoint refused 1 record(s) with status 400, which sending again "
                             "would not change; they are dropped so that the records after them can go."));
    EXPECT_FALSE(fs::exists(Queue()));
}

// Of the 4xx answers listed, 408 and 429 are tried again because they can pass with time. The
// others would come back the same for the same batch. Redirects and 5xx answers keep the records
// waiting.
TEST(HttpOutboxRetry, EachAnswerIsDeliveredTriedAgainOrRefused) {
    using Verdict = Native::HttpOutbox::Verdict;
    const std::vector<std::pair<int, Verdict>> cases = {
        {200, Verdict::Delivered}, {204, Verdict::Delivered}, {0, Verdict::Again},     {301, Verdict::Again},
        {408, Verdict::Again},     {429, Verdict::Again},     {500, Verdict::Again},   {503, Verdict::Again},
        {400, Verdict::Refused},   {401, Verdict::Refused},   {413, Verdict::Refused}, {404, Verdict::Refused},
    };
    for (const auto& [status, verdict] : cases) EXPECT_EQ(Native::HttpOutbox::VerdictOf(status), verdict) << status;
}

TEST(HttpOutboxRetry, TheWaitDoublesUpToTheLongestAndRetryAfterReplacesIt) {
    using std::chrono::milliseconds, std::chrono::seconds;
    const Native::HttpOutbox::Timing timing;  // 2 s doubling up to 5 min
    // Takes the last wait in milliseconds and the endpoint's wish in seconds. A last wait of 0
    // means the first retry, and a wish of 0 means that none was stated.
    const auto delay = [&](int lastMs, int retryAfter) {
        return Native::HttpOutbox::RetryDelay(milliseconds(lastMs), seconds(retryAfter), timing).count();
    };
    EXPECT_EQ(delay(0, 0), 2000);
    EXPECT_EQ(delay(2000, 0), 4000);
    // Doubling 256000 would give 512000, which is over the longest wait of five minutes, so 300000
    // is used.
    EXPECT_EQ(delay(256000, 0), 300000);
    EXPECT_EQ(delay(300000, 0), 300000);
    EXPECT_EQ(delay(0, 120), 120000) << "as the endpoint asks, however short the wait so far";
    // The endpoint's wish takes the place of the doubled wait even when it is shorter: 7 seconds
    // here against five minutes.
    EXPECT_EQ(delay(300000, 7), 7000);
    // A day is asked for, 86400 seconds. The limit for such wishes is an hour, apart from the five
    // minutes that bound the doubling.
    EXPECT_EQ(delay(0, 86400), 3600000) << "at most an hour";
}

TEST(HttpOutboxRetry, RetryAfterIsReadInSecondsAndAsADate) {
    Testing::HttpReceiver receiver;
    // Each post below takes the next of these three replies, so the order of the calls matters.
    // The header text carries its own line end, and the bare 503 has no extra header.
    receiver.Answer({{429, "Retry-After: 7\r\n"}, {503, "Retry-After: Fri, 31 Dec 1999 23:59:59 GMT\r\n"}, 503});
    const auto post = [&] {
        return Native::PostJson(receiver.Url() + "/v1/logs", "{}", std::chrono::seconds(5), [] { return false; });
    };
    const Native::PostAnswer first = post();
    EXPECT_EQ(first.status, 429);
    EXPECT_EQ(first.retryAfter.count(), 7);
    // The difference to a past date would be negative. It is read as 0, the same as having no
    // header.
    EXPECT_EQ(post().retryAfter.count(), 0) << "a date gone by asks for no wait";
    EXPECT_EQ(post().retryAfter.count(), 0) << "no Retry-After";
}

TEST_F(HttpOutboxTest, WhatWasDeliveredIsNeverSentAgainAfterARestartAndWhatWaitedIs) {
    StartPlayData();
    Level("start_level", 1);
    Engine::PlayData::Current().SendSoon();
    ASSERT_TRUE(receiver.WaitFor(1));
    // Far more refusals than the quick retries can use up before the run is stopped, so the second
    // record cannot get through in this run.
    receiver.Answer(std::vector<Testing::HttpReceiver::Reply>(1000, 503));  // down for the rest of the run
    Level("start_level", 2);
    Engine::PlayData::Current().SendSoon();
    // The second request carries the second record and is refused. Stopping after it leaves that
    // record in the queue file, which the next run reads.
    ASSERT_TRUE(receiver.WaitFor(2));
    StopPlayData();
    ASSERT_TRUE(fs::exists(Queue()));

    // Clears the refusals that are left, so that the receiver accepts again from here on.
    receiver.Answer({});
    StartPlayData();  // the next run
    ASSERT_TRUE(receiver.WaitFor(receiver.Requests().size() + 1));
    StopPlayData();
    std::vector<std::string> levels;
    std::set<std::string> ids;
    for (const Json& r : AcceptedRecords()) {
        levels.push_back(Attribute(r["attributes"], "level")["stringValue"]);
        ids.insert(Attribute(r["attributes"], "log.record.uid")["stringValue"].get<std::string>());
    }
    // The 1 was accepted in the first run and the 2 in the second. A 1 sent again after the
    // restart would show up as a third entry.
    EXPECT_EQ(levels, (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(ids.size(), 2u);
    EXPECT_FALSE(fs::exists(Queue()));
}

TEST_F(HttpOutboxTest, TurnedOffNothingIsSentAndTheQueueIsGoneAlsoInTheNextRun) {
    // Everything is refused, so the record stays queued and the file is there to be deleted when
    // sharing is turned off.
    receiver.Answer(std::vector<Testing::HttpReceiver::Reply>(1000, 503));
    StartPlayData();
    Level("start_level", 1);
    // The event is on disk as soon as it has been added, without a call to SendSoon.
    ASSERT_TRUE(fs::exists(Queue()));
    Engine::PlayData::Current().SetSharing(false);
    EXPECT_FALSE(fs::exists(Queue())) << "off empties the queue";
    // Taken after sharing is off, since tries made before that are allowed. From here the number
    // has to stand still through the rest of this run and the whole of the next.
    const size_t before = receiver.Requests().size();
    Level("start_level", 2);
    Engine::PlayData::Current().SendSoon();
    StopPlayData();
    StartPlayData();  // the choice is kept with the player's settings
    Level("start_level", 3);
    Engine::PlayData::Current().SendSoon();
    StopPlayData();
    // The second run connected with a good address and key and asked to send, so the stored choice
    // alone kept it silent.
    EXPECT_EQ(receiver.Requests().size(), before);
    EXPECT_FALSE(fs::exists(Queue()));
}

}  // namespace
