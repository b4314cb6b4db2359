// A pass during which the game side writes the partner file anew: the monitor, built here over
// the scripted stand-in of the platform layer, meets the game side's write just as it opens
// the merged NPC list, after it has read the request and before it marks it answered.
#include "tests/partner_monitor/monitor_pass.h"
#include "tests/support/scripted_platform.h"

#include <string>
#include <vector>

using namespace std::string_literals;

class ServedRequest : public MonitorPass {
protected:
    void TearDown() override
    {
        Platform_Script = nullptr;
        MonitorPass::TearDown();
    }
    // One pass during which the game side writes replacement into the partner file once the
    // monitor has read the request there: at the open of the merged NPC list.
    std::string Pass_Replaced_By(const std::string& replacement)
    {
        bool replaced = false;
        Platform_Script = [&](const Platform_Call& call) {
            if (!replaced && call.what == "open rb" && call.path == "Vorel_NPC_List.txt") {
                Game_Side_Write(root, replacement);
                replaced = true;
            }
            return false;
        };
        const std::string console = Pass();
        Platform_Script = nullptr;
        EXPECT_TRUE(replaced) << "the monitor never read the merged NPC list";
        return console;
    }
};

// The game side writes the partner file while the monitor serves the request it read there.
// The answer still goes into the name file, but byte 0 becomes "<" only when the file holds
// the served request's bytes: whatever else the game side wrote stays for the next passes,
// so "<" never stands beside the answer to a request older than the last one written.
TEST_F(ServedRequest, PartnerFileWrittenWhileARequestIsServedIsLeftToTheNextPass)
{
    struct Case {
        const char* what;
        std::string written;  // what the game side writes while "m_hero" is served
        std::string left;     // the partner file when that pass ends
        std::string next;     // the console of the two passes after it
        std::string last;     // the partner file after them
    };
    const std::string served = ">xm_hero123456789";
    const std::vector<Case> cases = {
        {"the same bytes again", served, "<xm_hero123456789", "", "<xm_hero123456789"},
        {"a new request", ">xf_lady123456789", ">xf_lady123456789", Lady_Request(), "<xf_lady123456789"},
        {"a new initialisation", "^xf_lady123456789", "^xf_lady123456789", Initialised + Lady_Request(),
         "<xf_lady123456789"},
        {"the same ID, other bytes around it", ">ym_hero987654321", ">ym_hero987654321", Hero_Request(),
         "<ym_hero987654321"},
        {"the same ID, a longer file", ">xm_hero1234567890", ">xm_hero1234567890", Unknown_Request("m_hero1"),
         "<xm_hero1234567890"},
        {"an idle marker", "zxm_hero123456789", "zxm_hero123456789", "", "zxm_hero123456789"},
        {"nothing yet: the file just emptied", "", "", "", ""},
    };
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Game_Side_Write(root, served);
        EXPECT_EQ(Pass_Replaced_By(c.written), Hero_Request());
        EXPECT_EQ(Partner(), c.left);
        EXPECT_EQ(Game_Side_Answer(root), "Your current lover is Hero Man");
        std::string next = Pass();
        next += Pass();
        EXPECT_EQ(next, c.next);
        EXPECT_EQ(Partner(), c.last);
    }
    EXPECT_EQ(Set_Contents(true), Expected_Set("head_lady", "hair_lady", "nord_f_"));
}

// However long the partner file, the monitor keeps only its length and as many first bytes
// as the longest request has: every byte the ID is read from. A file that differs from the
// served one only further on asks for the same ID, and the answer given is its answer.
TEST_F(ServedRequest, LongPartnerFileIsToldApartByItsLengthAndFirstBytes)
{
    const std::string served = ">x" + std::string(5000, 'q');
    const std::string unknown = Unknown_Request(std::string(99, 'q'));
    struct Case {
        const char* what;
        std::string written;
        std::string next;
    };
    std::string other_id = served;
    other_id[100] = 'r';
    std::string further_on = served;
    further_on[110] = 'r';
    const std::vector<Case> cases = {
        {"one byte shorter", served.substr(0, served.size() - 1), unknown},
        {"the ID's last byte changed", other_id, Unknown_Request(std::string(98, 'q') + "r")},
        {"a byte after the longest request changed", further_on, ""},
    };
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Game_Side_Write(root, served);
        EXPECT_EQ(Pass_Replaced_By(c.written), unknown);
        EXPECT_EQ(Pass(), c.next);
        EXPECT_EQ(Partner(), Overwritten(c.written, "<"));
    }
}
