#include "autoident/AutoIncrementedIdentificators.h"
#include "autoident/CounterTests.h"
#include "autoident/FilingTransaction.h"

#include "host/common/OstrelException.h"
#include "support/TempDir.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <numeric>
#include <set>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using namespace ostrel::test;
using State = AutoIncrementedIdentificators::ValueFileState;

std::string allRecords(const OstrelException& errors) {
    std::string text;
    for (const auto& record : errors.getRecords()) {
        text += record.sourceFile.str() + ":" + std::to_string(record.line) + ": " +
                record.message.str() + "\n";
    }
    return text;
}

class CounterDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override { OSTREL_REQUIRE_DATABASE(); }

    /// Every identifier of "Gapless" that `processes` clients took, `takes` each (each in a
    /// filing transaction of its own when `gapFree`).
    std::vector<std::string> takeInProcesses(int processes, int takes, bool gapFree) {
        return ostrel::test::takeInProcesses(
            definitions, database.uri(), processes, takes,
            [gapFree](AutoIncrementedIdentificators& set) -> std::optional<std::string> {
                if (!gapFree) {
                    return set.takeValue("Gapless");
                }
                FilingTransaction filing(set);
                const auto id = filing.takeValue("Gapless");
                return id && filing.commit() ? id : std::nullopt;
            });
    }

    TempDir dir;
    TestDatabase database;
    zmbase::EarthTime now{2024, 3, 1, 9, 0, 0};
    zmbase::ScopedLocalClock clock{[this] { return now; }};
    std::string definitions = writeDefinitions(
        dir,
        identEntry("Invoice", "prefix=\"INV-\\Y-\" variable_length=\"4\" increment=\"1\" "
                              "initial_value=\"1\"") +
            // Names reach the database as parameters and arrays, never as SQL text.
            identEntry("x'); DROP TABLE ostrel_counter; --",
                       "prefix=\"Q\" variable_length=\"3\" increment=\"5\" initial_value=\"10\"") +
            identEntry(
                "a\\&quot;b,{c}",
                "prefix=\"\\d/\" variable_length=\"0\" increment=\"-2\" initial_value=\"1\"") +
            identEntry("Gapless",
                       "prefix=\"G\" variable_length=\"5\" increment=\"1\" initial_value=\"1\""));
};

TEST_F(CounterDatabaseTest, TheSameStepsGiveTheSameIdentifiersAndValueFileAsAFile) {
    const std::vector<const char*> names = {"Invoice", "x'); DROP TABLE ostrel_counter; --",
                                            "a\\\"b,{c}"};
    // A transcript of every identifier handed out or shown, over two days and
    // a clock set back to an earlier one; both stores refuse to hand out
    // identifiers of the counter that counts back.
    const auto script = [&](const std::string& values) {
        std::string transcript;
        now = zmbase::EarthTime(2024, 3, 1);
        AutoIncrementedIdentificators set(AutoIncrementedIdentificators::Mode::Shared);
        EXPECT_TRUE(set.init(definitions, values));
        for (const auto& day : {zmbase::EarthTime(2024, 3, 1), zmbase::EarthTime(2024, 3, 1),
                                zmbase::EarthTime(2024, 3, 2), zmbase::EarthTime(2024, 2, 28)}) {
            now = day;
            for (const char* name : names) {
                transcript += set.takeValue(name).value_or("failed") + " ";
            }
            EXPECT_TRUE(set.incrementValue(names[1]));
            const std::string shown = nextOf(set, "Invoice");
            EXPECT_TRUE(set.updateIdentifier("Invoice", (shown.substr(0, 9) + "0041").c_str()));
            EXPECT_FALSE(set.updateIdentifier("Invoice", "INV-1999-0001"));
            for (const char* name : names) {
                transcript += nextOf(set, name) + " ";
            }
            transcript += "\n";
        }
        return transcript;
    };
    const std::string fromFile = script(dir.file("values.xml"));
    EXPECT_EQ(script(database.uri()), fromFile);
    const std::string firstDay = "INV-2024-0001 Q240301010 failed INV-2024-0042 Q240301020 01/1 \n";
    EXPECT_EQ(fromFile.substr(0, firstDay.size()), firstDay);

    // What a later load starts from: the same values and days.
    AutoIncrementedIdentificators set;
    ASSERT_TRUE(set.init(definitions, database.uri()));
    EXPECT_TRUE(set.exportValueFile(dir.file("exported.xml")));
    EXPECT_EQ(readFile(dir.file("exported.xml")), readFile(dir.file("values.xml")));
    EXPECT_EQ(database.sql("SELECT count(*) FROM ostrel_counter"), std::vector<std::string>{"4"});
}

TEST_F(CounterDatabaseTest, ImportRaisesCountersAndNeverLowersThem) {
    AutoIncrementedIdentificators set;
    ASSERT_TRUE(set.init(definitions, database.uri()));
    ASSERT_TRUE(set.takeValue("Invoice")); // stored: 2 of 2024-03-01
    const std::string values =
        dir.write("values.xml",
                  kHeader + line("Invoice", "1", "2024-03-01") +
                      line("Gapless", "90", "2024-02-29") + line("Gapless", "7", "2024-03-01") +
                      line("Other", "5", "2023-01-01") + line("Bad", "00", "2023-01-01") + kFooter);
    OstrelException errors;
    EXPECT_TRUE(set.importValueFile(values, &errors)) << allRecords(errors);
    EXPECT_TRUE(set.exportValueFile(dir.file("out.xml")));
    EXPECT_EQ(readFile(dir.file("out.xml")),
              kHeader + line("Gapless", "7", "2024-03-01") + line("Invoice", "2", "2024-03-01") +
                  line("Other", "5", "2023-01-01") + line("a\\&quot;b,{c}", "1", "2024-03-01") +
                  line("x'); DROP TABLE ostrel_counter; --", "10", "2024-03-01") + kFooter);
    EXPECT_FALSE(set.importValueFile(definitions, &errors)) << "not a value file";
}

TEST_F(CounterDatabaseTest, EightProcessesNeverShareAnIdentifierAndGapFreeLeavesNoGap) {
    // The first clients of a fresh database create its tables at the same moment.
    const auto taken = takeInProcesses(8, 500, false);
    EXPECT_EQ(taken.size(), 4000u);
    EXPECT_EQ(std::set<std::string>(taken.begin(), taken.end()).size(), 4000u);

    database.sql("UPDATE ostrel_counter SET value = 1 WHERE name = 'Gapless'");
    const auto filed = takeInProcesses(8, 500, true);
    std::vector<int> numbers;
    for (const std::string& id : filed) {
        numbers.push_back(std::stoi(id.substr(7)));
    }
    std::sort(numbers.begin(), numbers.end());
    std::vector<int> expected(4000);
    std::iota(expected.begin(), expected.end(), 1);
    EXPECT_EQ(numbers, expected);
}

TEST_F(CounterDatabaseTest, AnUnfinishedFilingReturnsItsNumberToTheNextTaker) {
    AutoIncrementedIdentificators set;
    ASSERT_TRUE(set.init(definitions, database.uri()));
    int channel[2];
    ASSERT_EQ(::pipe(channel), 0);
    const pid_t filer = ::fork();
    if (filer == 0) {
        FilingTransaction filing(set);
        const std::string id = filing.takeValue("Gapless").value_or("failed");
        [[maybe_unused]] const auto ignored = ::write(channel[1], id.data(), id.size());
        ::pause(); // killed inside its transaction
        ::_exit(0);
    }
    char held[32] = {};
    ASSERT_GT(::read(channel[0], held, sizeof held - 1), 0);
    EXPECT_STREQ(held, "G24030100001");

    OstrelException errors;
    FilingTransaction waiting(set, &errors, 50);
    EXPECT_FALSE(waiting.takeValue("Gapless", &errors));
    EXPECT_EQ(set.getValueFileState(), State::CounterBusy);
    EXPECT_NE(allRecords(errors).find("another filing holds the counter"), std::string::npos);
    EXPECT_FALSE(waiting.isOpen());
    EXPECT_FALSE(waiting.commit()) << "a spoilt transaction commits nothing";

    ::kill(filer, SIGKILL);
    ::waitpid(filer, nullptr, 0);
    for (const bool commit : {false, true}) {
        FilingTransaction filing(set);
        EXPECT_EQ(filing.takeValue("Gapless"), held);
        if (commit) {
            EXPECT_TRUE(
                filing.execute("INSERT INTO ostrel_filed_document (identifier, "
                               "document_type, domain, attribute_values) "
                               "VALUES ($1, $2, $3, $4::jsonb)",
                               {held, "Invoice", "Head office", "{\"Customer\": \"O'Neil\"}"}));
            EXPECT_TRUE(filing.commit());
        } // else rolled back as the transaction ends
    }
    {
        FilingTransaction typed(set); // rolled back at its end: the counter does not follow
        EXPECT_FALSE(typed.updateIdentifier("Gapless", "H24030100041"));
        EXPECT_TRUE(typed.isOpen());
        EXPECT_TRUE(typed.updateIdentifier("Gapless", "G24030100041"));
    }
    EXPECT_EQ(set.takeValue("Gapless"), "G24030100002");
    FilingTransaction typed(set);
    EXPECT_TRUE(typed.updateIdentifier("Gapless", "G24030100041") && typed.commit());
    EXPECT_EQ(set.takeValue("Gapless"), "G24030100042");
    EXPECT_EQ(database.sql("SELECT attribute_values->>'Customer' FROM ostrel_filed_document"),
              std::vector<std::string>{"O'Neil"});
}

TEST_F(CounterDatabaseTest, AServerRestartCostsOneReconnectAndNeverARepeat) {
    AutoIncrementedIdentificators set;
    ASSERT_TRUE(set.init(definitions, database.uri()));
    EXPECT_EQ(set.takeValue("Gapless"), "G24030100001");
    FilingTransaction cut(set);
    ASSERT_TRUE(cut.takeValue("Gapless"));
    TestDatabase::restartServer();
    EXPECT_EQ(set.takeValue("Gapless"), "G24030100002");
    EXPECT_EQ(set.getValueFileState(), State::Saved);
    OstrelException errors;
    EXPECT_FALSE(cut.commit(&errors));
    EXPECT_EQ(set.getValueFileState(), State::DatabaseUnavailable);
    EXPECT_NE(allRecords(errors).find(database.name()), std::string::npos) << allRecords(errors);
}

TEST_F(CounterDatabaseTest, ConnectionFaultsNameTheServerAndTheReasonButNeverThePassword) {
    const std::string socket = OSTREL_TEST_DATABASE_DIR;
    const struct {
        std::string uri;
        State state;
        std::string reason; // part of the record
    } rows[] = {
        {"postgresql://clerk:wrong-secret@/" + database.name() + "?host=" + socket,
         State::DatabaseUnavailable, "password authentication failed for user \"clerk\""},
        {"postgres:///" + database.name() + "?host=" + socket + "&user=clerk&password=wrong-secret",
         State::DatabaseUnavailable, "password authentication failed"},
        {TestDatabase::uriOf("missing_db"), State::DatabaseUnavailable,
         "database \"missing_db\" does not exist"},
        {"postgresql://clerk:wrong%zzsecret@host/db", State::DatabaseUnavailable,
         "invalid percent-encoded token"},
        // The right password, but this role may not create the tables.
        {"postgresql://clerk:clerk-secret@/" + database.name() + "?host=" + socket,
         State::DatabaseRefused, "this role may not create them; an administrator runs"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.uri);
        AutoIncrementedIdentificators set;
        OstrelException errors;
        EXPECT_TRUE(set.init(definitions, row.uri, &errors));
        EXPECT_EQ(set.getValueFileState(), row.state);
        EXPECT_FALSE(set.takeValue("Invoice", &errors));
        const std::string records = allRecords(errors);
        EXPECT_NE(records.find(row.reason), std::string::npos) << records;
        EXPECT_EQ(records.find("secret"), std::string::npos) << records;
    }
    // The SQL that the refusal names is what the administrator needs.
    OstrelException errors;
    AutoIncrementedIdentificators set;
    EXPECT_TRUE(set.init(definitions, rows[4].uri, &errors));
    const std::string message = errors.getRecords().at(0).message.str();
    database.sql(
        message.substr(message.find("CREATE TABLE")) +
        " GRANT SELECT, INSERT, UPDATE ON ostrel_counter, ostrel_schema_version TO clerk;");
    AutoIncrementedIdentificators clerk;
    ASSERT_TRUE(clerk.init(definitions, rows[4].uri));
    EXPECT_EQ(clerk.takeValue("Invoice"), "INV-2024-0001");
}

} // namespace
