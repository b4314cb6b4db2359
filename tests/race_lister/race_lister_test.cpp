// The race lister's worker on data files built byte by byte: which "BODY" records are
// taken, the rows and slots they fill, the regular groin meshes, the exact bytes of both
// race lists and the race error log, and the console lines.
#include "race_lister/race_lister.h"
#include "tests/support/bound_user.h"
#include "tests/support/console_capture.h"
#include "tests/support/scratch_game.h"
#include "toolkit/file_buffer.h"
#include "toolkit/text_files.h"
#include "tools/program_run/program_table.h"
#include "tools/tes3/tes3_builder.h"

#include <filesystem>
#include <string>
#include <vector>

using namespace std::string_literals;
using tes3::Body_Record;
using tes3::Le32;

namespace {

// The ending of a run that missed no body part: "Done!", then the line that Closing_Line gives for
// "race-lister".
const std::string Closing = "Done!\n" + Closing_Line("race-lister") + "\n";
// Printed, with its empty line, before the ending whenever the data-file list is missing or lists
// nothing. The counts "0", "-5", "" and "none" all give it.
const std::string Run_Data_File_Lister_First =
    "Error! 'Vorel OXT Files\\Vorel_Data_File_List.txt' is missing or lists nothing: run data-file-lister first\n\n";
// The line that closes a run that missed a body part; with a log that took the entries, the
// line that points to it follows.
const std::string Misses_Unlogged = "Meshes for some race body parts could not be found!\n";
// The ending when some part was missed and the race error log took the entries. Compare
// Misses_Unlogged, which stands alone when the log could not be written.
const std::string Closing_With_Misses =
    Closing + Misses_Unlogged + "See 'Vorel OXT Files\\Race Errors.txt' for details\n";
// The path a race-list slot holds when no mesh was found for its part. Line writes it for every
// empty field.
const std::string Marker = "Data Files\\Meshes\\Vorel\\Vorel_Error_Marker.nif";
// Printed when the race error log cannot be opened. The tests bring this about with a folder in
// the log's place, or with no companion folder at all.
const std::string Unwritten_Log = "Error! Could not write file: Vorel OXT Files\\Race Errors.txt\n";
// Slot names in race-list order: slot 1 is Neck and slot 11 is Upperleg. Entry indexes this table
// by slot - 1, and a body part number n fills slot n - 1.
const char* const Part_Words[] = {"Neck",     "Chest", "Groin", "Hands", "Wrist",   "Forearm",
                                  "Upperarm", "Foot",  "Ankle", "Knee",  "Upperleg"};

// prefix followed by number, built in two steps (GCC 12 warns wrongly on "x" + to_string).
std::string Numbered(const std::string& prefix, int number)
{
    std::string text = prefix;
    text += std::to_string(number);
    return text;
}

// The full path a list gives for a "MODL" value: "k\\neck.nif" becomes "Data
// Files\\Meshes\\k\\neck.nif".
std::string Mesh(const std::string& value) { return "Data Files\\Meshes\\" + value; }

// The eleven "MODL" values "<prefix>_<part number>.nif" of one race, parts 2 to 12.
std::vector<std::string> Eleven_Meshes(const std::string& prefix)
{
    std::vector<std::string> meshes;
    // Part numbers 2 to 12 give eleven values: "arg_m" yields "arg_m_2.nif" through
    // "arg_m_12.nif". Value i belongs to part i + 2.
    for (int part = 2; part <= 12; ++part) meshes.push_back(prefix + "_" + std::to_string(part) + ".nif");
    return meshes;
}

// One body-part record for each of the eleven parts.
std::string Eleven_Records(const std::string& race, const std::string& prefix, int flags)
{
    std::string bytes;
    const std::vector<std::string> meshes = Eleven_Meshes(prefix);
    // Each record has the ID "<prefix>_id<part>" and the mesh meshes[part - 2], so part 2 fills
    // Neck and part 12 fills Upperleg. A flags value of 0 makes the record male; the other tests
    // show that any non-zero value makes it female.
    for (int part = 2; part <= 12; ++part)
        bytes += Body_Record(prefix + "_id" + std::to_string(part), meshes[static_cast<size_t>(part - 2)], race, part,
                             flags);
    return bytes;
}

// A race-list line: the name and eleven fields, a "" field being an empty slot; CR LF.
std::string Line(const std::string& race, const std::vector<std::string>& slots)
{
    std::string line = race + "*";
    // A line always has exactly eleven fields. Indexes past the vector's end and "" values both
    // become Marker, so Line("X", {}) is the race followed by eleven markers.
    for (size_t slot = 0; slot < 11; ++slot) {
        const std::string field = slot < slots.size() ? slots[slot] : "";
        line += (field.empty() ? Marker : field) + "*";
    }
    return line + "\r\n";
}

// The paths of eleven "MODL" values.
std::vector<std::string> Paths(const std::vector<std::string>& values)
{
    std::vector<std::string> paths;
    for (const std::string& value : values) paths.push_back(Mesh(value));
    return paths;
}

// A race error log entry for slot 1 to 11.
std::string Entry(const std::string& sex, int slot, const std::string& race)
{
    // The slot number is 1-based: Entry("male", 8, r) names "Foot". Its two lines end in CR LF,
    // and an empty line closes the entry.
    return "Could not find mesh for " + sex + " body part: " + Part_Words[slot - 1] + "\r\nUsed by " + sex +
           " race: " + race + "\r\n\r\n";
}

std::string Adding(const std::string& sex, const std::string& race)
{
    // The console line for each new row, followed by an empty line. The sex is capitalised here
    // but lower case in Entry.
    return "Adding " + sex + " Race: " + race + "\n\n";
}

}  // namespace

// Each test runs the worker in a fresh scratch game folder and reads back both race lists and the
// error log.
class BuildRaceLists : public Scratch_Game {
protected:
    void SetUp() override
    {
        Scratch_Game::SetUp();
        Enter();
    }
    // Writes the data-file list naming the given data files, each a "TES3" header followed
    // by the given bytes.
    void Data_Files(std::vector<std::pair<std::string, std::string>> files)
    {
        // A "TES3" header with no masters is put before each file's bytes. That way a body record
        // never stands at a file's first byte, where the scan cannot find it.
        for (auto& file : files) file.second = tes3::Header_Record(nullptr, 0) + file.second;
        Write_Data_Files(files);
    }
    // Runs the worker; returns its console output.
    std::string Run()
    {
        // The output is taken from the capture while the capture is still in scope.
        Console_Capture capture;
        Build_Race_Lists();
        return capture.Text();
    }
    // Each call rewrites "Only.esp" and the data-file list, so a loop can call it again and again.
    // Every run rewrites the lists and the log.
    std::string Run_On(const std::string& bytes)
    {
        Data_Files({{"Only.esp", bytes}});
        return Run();
    }
    // The "<missing>" default keeps an absent file apart from an empty one, which reads as "".
    std::string Male() const { return Read("Vorel_MRace_List.txt").value_or("<missing>"); }
    std::string Female() const { return Read("Vorel_FRace_List.txt").value_or("<missing>"); }
    std::string Log() const { return Read("Vorel OXT Files/Race Errors.txt").value_or("<missing>"); }
};

// ---------------------------------------------------------------- the main path

TEST_F(BuildRaceLists, RaceWithAllElevenPartsOfEachSexHasFullLinesAndNoLogEntry)
{
    // The male records come first, so the male row is added first. With every slot filled and
    // Groin found, no log entry is written.
    const std::string console = Run_On(Eleven_Records("Argonian", "arg_m", 0) + Eleven_Records("Argonian", "arg_f", 1));
    EXPECT_EQ(console, Adding("Male", "Argonian") + Adding("Female", "Argonian") + Closing);
    EXPECT_EQ(Male(), Line("Argonian", Paths(Eleven_Meshes("arg_m"))));
    EXPECT_EQ(Female(), Line("Argonian", Paths(Eleven_Meshes("arg_f"))));
    EXPECT_EQ(Log(), "");
    EXPECT_EQ(Is_File_Buffer_Free(), 1);
}

TEST_F(BuildRaceLists, ListsAndLogAreWrittenExactlyWithCrLf)
{
    const std::string console = Run_On(Body_Record("k_neck", "k\\neck.nif", "Khajiit", 2, 0) +
                                       Body_Record("k_foot_f", "k\\foot_f.nif", "Khajiit", 9, 1));
    EXPECT_EQ(console, Adding("Male", "Khajiit") + Adding("Female", "Khajiit") + Closing_With_Misses);
    // Built by hand rather than with Line: the neck is followed by ten markers, each closed by
    // "*", and the line ends in CR LF.
    const std::string male = "Khajiit*Data Files\\Meshes\\k\\neck.nif*" + [] {
        std::string rest;
        for (int i = 0; i < 10; ++i) rest += Marker + "*";
        return rest;
    }() + "\r\n";
    EXPECT_EQ(Male(), male);
    // Part 9 (Foot) lands in slot 8, index 7, so seven markers come before it.
    EXPECT_EQ(Female(), Line("Khajiit", {"", "", "", "", "", "", "", Mesh("k\\foot_f.nif")}));
    std::string log;
    // The male entries skip slot 1, where the neck was found; the female ones skip slot 8, the
    // foot. Every male entry comes before every female one.
    for (int slot = 2; slot <= 11; ++slot) log += Entry("male", slot, "Khajiit");
    for (int slot = 1; slot <= 11; ++slot)
        if (slot != 8) log += Entry("female", slot, "Khajiit");
    EXPECT_EQ(Log(), log);
}

TEST_F(BuildRaceLists, RowsStandInTheOrderTheirRacesAreFirstMetPerSex)
{
    // "Late.esp" comes first in the list and is scanned first; the order of files follows the
    // list, not their names. Rows are added as each race is first met for each sex: a, b, c, d, e.
    // Record f adds to the existing Orc row.
    Data_Files({{"Late.esp", Body_Record("a", "a.nif", "Orc", 3, 0) + Body_Record("b", "b.nif", "Breton", 2, 1) +
                                 Body_Record("c", "c.nif", "Argonian", 4, 0)},
                {"Early.esm", Body_Record("d", "d.nif", "Breton", 2, 0) + Body_Record("e", "e.nif", "Orc", 6, 1) +
                                  Body_Record("f", "f.nif", "Orc", 7, 0)}});
    EXPECT_EQ(Run(), Adding("Male", "Orc") + Adding("Female", "Breton") + Adding("Male", "Argonian") +
                         Adding("Male", "Breton") + Adding("Female", "Orc") + Closing_With_Misses);
    // The male Orc and Breton rows get a regular groin mesh without any part-4 record. The
    // Argonian row does not.
    const std::string orc_groin = "Data Files\\Meshes\\Vorel\\Vorel_Or_UTA_Reg.NIF";
    const std::string breton_groin = "Data Files\\Meshes\\Vorel\\Vorel_Br_UTA_Reg.NIF";
    // In the Orc row, a (part 3) sits at index 1 and f (part 7) at index 5. Breton's d is a neck,
    // and its groin is the regular one.
    EXPECT_EQ(Male(), Line("Orc", {"", Mesh("a.nif"), orc_groin, "", "", Mesh("f.nif")}) +
                          Line("Argonian", {"", "", Mesh("c.nif")}) +
                          Line("Breton", {Mesh("d.nif"), "", breton_groin}));
    EXPECT_EQ(Female(), Line("Breton", {Mesh("b.nif")}) + Line("Orc", {"", "", "", "", Mesh("e.nif")}));
}

TEST_F(BuildRaceLists, FirstAcceptedRecordForASlotWinsInScanOrder)
{
    // n2 and n3 come after n1 for the same slot and are ignored, even though n3 is in a later
    // file. A slot left empty is still filled from the second file: the chest.
    Data_Files({{"First.esp", Body_Record("n1", "first_neck.nif", "Dunmer", 2, 0) +
                                  Body_Record("n2", "second_neck.nif", "Dunmer", 2, 0)},
                {"Second.esm", Body_Record("n3", "third_neck.nif", "Dunmer", 2, 0) +
                                   Body_Record("c3", "second_file_chest.nif", "Dunmer", 3, 0)}});
    EXPECT_EQ(Run(), Adding("Male", "Dunmer") + Closing_With_Misses);
    EXPECT_EQ(Male(), Line("Dunmer", {Mesh("first_neck.nif"), Mesh("second_file_chest.nif")}));
    EXPECT_EQ(Female(), "");
}

TEST_F(BuildRaceLists, RaceNamesAreComparedExactly)
{
    // "Nord", "nord" and "Nord " make three separate rows, and only the exact "Nord" gets the
    // regular groin mesh.
    Run_On(Body_Record("a", "a.nif", "Nord", 2, 0) + Body_Record("b", "b.nif", "nord", 2, 0) +
           Body_Record("c", "c.nif", "Nord ", 3, 0));
    const std::string nord_groin = "Data Files\\Meshes\\Vorel\\Vorel_No_UTA_Reg.NIF";
    EXPECT_EQ(Male(), Line("Nord", {Mesh("a.nif"), "", nord_groin}) + Line("nord", {Mesh("b.nif")}) +
                          Line("Nord ", {"", Mesh("c.nif")}));
}

// ---------------------------------------------------------------- which records are taken

TEST_F(BuildRaceLists, OtherPartTypesAndPartNumbersAreAllPassedOver)
{
    struct Case {
        int part;
        int type;
    };
    // Part numbers as bytes: 0xFF is -1 and 0x80 is -128 when read signed.
    const Case cases[] = {{2, 1},  {2, 2},  {2, 255}, {0, 0},    {1, 0},    {13, 0},
                          {14, 0}, {15, 0}, {127, 0}, {0xFF, 0}, {0x80, 0}, {5, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE("part " + std::to_string(c.part) + " type " + std::to_string(c.type));
        for (int flags : {0, 1}) {
            // The sixth argument of Body_Record is the part type. With either sex, a record that
            // is passed over adds no row and leaves both lists empty.
            EXPECT_EQ(Run_On(Body_Record("x", "x.nif", "Unseen", c.part, flags, c.type)), Closing);
            EXPECT_EQ(Male(), "");
            EXPECT_EQ(Female(), "");
        }
    }
    // Still taken: parts 2 and 12 of type 0.
    EXPECT_EQ(Run_On(Body_Record("x", "x.nif", "Seen", 2, 0) + Body_Record("y", "y.nif", "Seen", 12, 0)),
              Adding("Male", "Seen") + Closing_With_Misses);
    // Parts 2 and 12 fill the first and last slots, which shows that both ends of the range are
    // kept.
    EXPECT_EQ(Male(), Line("Seen", {Mesh("x.nif"), "", "", "", "", "", "", "", "", "", Mesh("y.nif")}));
}

TEST_F(BuildRaceLists, FirstPersonHandsArePassedOverByExactCase)
{
    struct Case {
        const char* id;
        int part;
        bool taken;
    };
    // With part 5, an ID that holds "1st" in exactly that case is passed over wherever "1st"
    // stands. "1St", "1ST" and "first" are taken, and so is "1st" with other parts.
    const Case cases[] = {
        {"b_n_nord_m_hands_1st", 5, false}, {"1st person hands", 5, false}, {"hands1st", 5, false},
        {"B_N_NORD_M_HANDS_1ST", 5, true},  {"hands_1St", 5, true},         {"hands_first", 5, true},
        {"b_n_nord_m_neck_1st", 2, true},   {"wrist_1st", 6, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const std::string console = Run_On(Body_Record(c.id, "part.nif", "Nord", c.part, 0));
        EXPECT_EQ(console, c.taken ? Adding("Male", "Nord") + Closing_With_Misses : Closing);
        if (!c.taken) continue;
        std::vector<std::string> slots(11);
        // The part fills index part - 2. Nord is one of the eight races, so index 2 takes its
        // regular groin mesh.
        slots[static_cast<size_t>(c.part - 2)] = Mesh("part.nif");
        slots[2] = "Data Files\\Meshes\\Vorel\\Vorel_No_UTA_Reg.NIF";
        EXPECT_EQ(Male(), Line("Nord", slots));
    }
}

TEST_F(BuildRaceLists, AnyNonZeroFlagsByteMeansFemale)
{
    // All of these non-zero flags bytes put the record in the female list only, and then no groin
    // mesh is added.
    for (int flags : {1, 2, 3, 0x80, 0xFF}) {
        SCOPED_TRACE(flags);
        EXPECT_EQ(Run_On(Body_Record("w", "wrist.nif", "Imperial", 6, flags)),
                  Adding("Female", "Imperial") + Closing_With_Misses);
        EXPECT_EQ(Male(), "");
        EXPECT_EQ(Female(), Line("Imperial", {"", "", "", "", Mesh("wrist.nif")}));
    }
}

TEST_F(BuildRaceLists, RecordTestLooksAtTheThirdSizeByteAndTheNameWindow)
{
    // Byte 4 on holds the record size. A non-zero byte at offset 6 means 65536 or more, and the
    // record is passed over.
    std::string big = Body_Record("big", "big.nif", "Big", 2, 0);
    big[6] = 1;  // size 65536 or more: the third size byte is not 0
    std::string huge = Body_Record("huge", "huge.nif", "Huge", 2, 0);
    // A non-zero byte at offset 7 alone still passes the record test.
    huge[7] = 1;  // only the fourth size byte: still a record
    // "BODY" then 13 bytes before "NAME": the tag is too far for the record test.
    const std::string far = "BODY"s + Le32(40) + std::string(9, '\0') + tes3::String_Subrecord("NAME", "far") +
                            tes3::String_Subrecord("MODL", "far.nif") + tes3::String_Subrecord("FNAM", "Far") +
                            tes3::Subrecord("BYDT", tes3::Body_Data(2, 0, 0));
    // Of the three records, only Huge is added.
    EXPECT_EQ(Run_On("x" + big + huge + far), Adding("Male", "Huge") + Closing_With_Misses);
    EXPECT_EQ(Male(), Line("Huge", {Mesh("huge.nif")}));
}

TEST_F(BuildRaceLists, BodyAtPositionZeroIsNeverFound)
{
    // The search from 0 begins at byte 1: a data file that begins with the tag hides the
    // record; the same record one byte later is taken.
    Write("Vorel OXT Files/Vorel_Data_File_List.txt", "2\r\nZero.esp\r\nOne.esp\r\n");
    // This file holds no header, so its tag is at byte 0. One.esp has the same record moved one
    // byte later.
    Write("Data Files/Zero.esp", Body_Record("zero", "zero.nif", "Zero", 2, 0));
    Write("Data Files/One.esp", "x" + Body_Record("one", "one.nif", "One", 2, 0));
    EXPECT_EQ(Run(), Adding("Male", "One") + Closing_With_Misses);
}

TEST_F(BuildRaceLists, ARecordWithoutItsOwnSubrecordsTakesTheNextOnesInTheFile)
{
    // Record 1 has no "MODL": its mesh is record 2's, and so is the race, which follows that
    // "MODL"; the scan goes on after record 2's "FNAM", so record 2 is never judged itself.
    const std::string record1 =
        tes3::Record("BODY", tes3::String_Subrecord("NAME", "one") + tes3::String_Subrecord("FNAM", "Race One") +
                                 tes3::Subrecord("BYDT", tes3::Body_Data(2, 0, 0)));
    // The part and sex come from record 1's own "BYDT" (part 2, flags 0). That is why two.nif
    // lands in the male Neck slot and the female list stays empty.
    const std::string record2 = Body_Record("two", "two.nif", "Race Two", 3, 1);
    EXPECT_EQ(Run_On("x" + record1 + record2), Adding("Male", "Race Two") + Closing_With_Misses);
    EXPECT_EQ(Male(), Line("Race Two", {Mesh("two.nif")}));
    EXPECT_EQ(Female(), "");
}

// ---------------------------------------------------------------- regular groin meshes

TEST_F(BuildRaceLists, EightRacesGetTheirRegularGroinMeshOnlyInTheMaleList)
{
    // The eight races and the codes that name their regular groin meshes,
    // "Vorel_<code>_UTA_Reg.NIF".
    const std::vector<std::pair<std::string, std::string>> races = {
        {"Breton", "Br"}, {"Dark Elf", "De"}, {"High Elf", "He"}, {"Imperial", "Im"},
        {"Nord", "No"},   {"Redguard", "Rg"}, {"Wood Elf", "We"}, {"Orc", "Or"}};
    std::string bytes = "x";
    for (const auto& [race, code] : races) {
        bytes += Body_Record(code + "_neck", code + "_neck.nif", race, 2, 0);
        bytes += Body_Record(code + "_neck_f", code + "_neck_f.nif", race, 2, 1);
    }
    Run_On(bytes);
    std::string male;
    std::string female;
    std::string log;
    for (const auto& [race, code] : races) {
        male += Line(race, {Mesh(code + "_neck.nif"), "", "Data Files\\Meshes\\Vorel\\Vorel_" + code + "_UTA_Reg.NIF"});
        female += Line(race, {Mesh(code + "_neck_f.nif")});
        // The male log skips slot 1 (the neck found) and slot 3 (the regular groin). Female rows
        // get no regular groin, so their Groin is logged.
        for (int slot = 2; slot <= 11; ++slot)
            if (slot != 3) log += Entry("male", slot, race);
    }
    for (const auto& [race, code] : races)
        for (int slot = 2; slot <= 11; ++slot) log += Entry("female", slot, race);
    EXPECT_EQ(Male(), male);
    EXPECT_EQ(Female(), female);
    EXPECT_EQ(Log(), log);
}

TEST_F(BuildRaceLists, NordGroinIsOverriddenEvenWhenFoundButNotForOtherCases)
{
    const std::string nord_groin = "Data Files\\Meshes\\Vorel\\Vorel_No_UTA_Reg.NIF";
    // "NORD" in capitals is not one of the eight, so its found groin stays. Nord's found groin is
    // replaced in the male row only.
    std::string bytes = "x" + Eleven_Records("Nord", "nord_m", 0) + Eleven_Records("NORD", "caps_m", 0) +
                        Eleven_Records("Nord", "nord_f", 1);
    // "Dark elf" with a lower-case "e" gets no regular groin. Its part 4 record fills the Groin
    // slot from dn.nif.
    Run_On(bytes + Body_Record("dn", "dn.nif", "Dark elf", 4, 0) + Body_Record("fn", "fn.nif", "Dark Elf", 2, 1));
    std::vector<std::string> nord = Paths(Eleven_Meshes("nord_m"));
    nord[2] = nord_groin;
    EXPECT_EQ(Male(), Line("Nord", nord) + Line("NORD", Paths(Eleven_Meshes("caps_m"))) +
                          Line("Dark elf", {"", "", Mesh("dn.nif")}));
    // A female row of one of the eight races keeps what was found, or its Groin is missing.
    EXPECT_EQ(Female(), Line("Nord", Paths(Eleven_Meshes("nord_f"))) + Line("Dark Elf", {Mesh("fn.nif")}));
    std::string log;
    for (int slot = 1; slot <= 11; ++slot)
        if (slot != 3) log += Entry("male", slot, "Dark elf");
    for (int slot = 2; slot <= 11; ++slot) log += Entry("female", slot, "Dark Elf");
    EXPECT_EQ(Log(), log);
}

// ---------------------------------------------------------------- empty runs and files

TEST_F(BuildRaceLists, NoAcceptedRecordGivesEmptyListsAndLog)
{
    // Lists and a log left by an earlier run are replaced by empty files, not kept.
    Write("Vorel_MRace_List.txt", "old*\r\n");
    Write("Vorel_FRace_List.txt", "old*\r\n");
    Write("Vorel OXT Files/Race Errors.txt", "old entry\r\n");
    // Tag names that stand only as text, with no record around them, give no row.
    EXPECT_EQ(Run_On("TES3 nothing here but BODY text and BYDT"), Closing);
    EXPECT_EQ(Male(), "");
    EXPECT_EQ(Female(), "");
    EXPECT_EQ(Log(), "");
}

TEST_F(BuildRaceLists, MissingDataFileIsSaidNotCreatedAndTheScanGoesOn)
{
    // A missing file is named and the scan goes on. A name holding a folder separator is refused
    // with a line of its own.
    Write("Vorel OXT Files/Vorel_Data_File_List.txt", "3\r\nGone.esp\r\nNo Folder\\X.esp\r\nHere.esp\r\n");
    Write("Data Files/Here.esp", "x" + Body_Record("h", "h.nif", "Here", 2, 0));
    EXPECT_EQ(Run(), "Error! Could not find data file: Data Files\\Gone.esp\n"
                     "Error! Not a file name in 'Data Files', not read: No Folder\\X.esp\n" +
                         Adding("Male", "Here") + Closing_With_Misses);
    // The missing data file is only read, never created.
    EXPECT_FALSE(Exists("Data Files/Gone.esp"));
    EXPECT_EQ(Male(), Line("Here", {Mesh("h.nif")}));
}

TEST_F(BuildRaceLists, CountOutsideTheNameTableNeverReadsBeyondIt)
{
    Write("Data Files/A.esp", "x" + Body_Record("a", "a.nif", "Alpha", 2, 0));
    Write("Data Files/B.esp", "x" + Body_Record("b", "b.nif", "Beta", 2, 0));
    // Each of these counts counts as a list that lists nothing: nothing is scanned, and the
    // data-file lister is named.
    for (const std::string& count : {"0"s, "-5"s, ""s, "none"s}) {
        SCOPED_TRACE(count);
        Write("Vorel OXT Files/Vorel_Data_File_List.txt", count + "\r\nA.esp\r\nB.esp\r\n");
        EXPECT_EQ(Run(), Run_Data_File_Lister_First + Closing);
        EXPECT_EQ(Male(), "");
    }
    // Above the table: every name the table holds is scanned, and the empty ones give nothing
    // but one line that says so.
    Write("Vorel OXT Files/Vorel_Data_File_List.txt", "99999\r\nA.esp\r\nB.esp\r\n");
    EXPECT_EQ(Run(), Adding("Male", "Alpha") + Adding("Male", "Beta") +
                         "Error! Not a file name in 'Data Files', not read: \n" + Closing_With_Misses);
    Remove("Vorel OXT Files/Vorel_Data_File_List.txt");
    EXPECT_EQ(Run(), Run_Data_File_Lister_First + Closing);
}

TEST_F(BuildRaceLists, MissingCompanionFolderGivesNoScanButEmptyListsAndIsSaid)
{
    // Without the companion folder, neither the log nor the data-file list can be reached. Both
    // lists are still written, empty, and the folder is not made again.
    Remove("Vorel OXT Files");
    EXPECT_EQ(Run(), "Error! Missing folder 'Vorel OXT Files': it comes with the mod, install the mod again\n" +
                         Unwritten_Log + Run_Data_File_Lister_First + Closing);
    EXPECT_EQ(Male(), "");
    EXPECT_EQ(Female(), "");
    EXPECT_FALSE(Exists("Vorel OXT Files"));
}

TEST_F(BuildRaceLists, LogThatCannotBeOpenedLosesItsEntriesOnlyAndIsSaid)
{
    // A folder at the log's path stops the log from opening. The lists are still written, and the
    // closing lines leave out the pointer to the log.
    std::filesystem::create_directories(Path("Vorel OXT Files/Race Errors.txt"));
    EXPECT_EQ(Run_On(Body_Record("a", "a.nif", "Alpha", 2, 0)),
              Adding("Male", "Alpha") + Unwritten_Log + Closing + Misses_Unlogged);
    EXPECT_EQ(Male(), Line("Alpha", {Mesh("a.nif")}));
    EXPECT_EQ(Female(), "");
}

TEST_F(BuildRaceLists, ReadOnlyListsAreSaidOnceEachAndKeepWhatTheyHeld)
{
    Data_Files({{"Only.esp", Body_Record("a", "a.nif", "Alpha", 2, 0)}});
    Write("Vorel_MRace_List.txt", "old*\r\n");
    Write("Vorel_FRace_List.txt", "old*\r\n");
    As_Bound_User bound(root);
    // One list written still has the lists pointed to; with neither, the run says so instead.
    Make_Read_Only(Path("Vorel_MRace_List.txt"));
    // Only the male list is unwritable: one error line, the usual closing lines, and the female
    // list written empty.
    EXPECT_EQ(Run(),
              Adding("Male", "Alpha") + "Error! Could not write file: Vorel_MRace_List.txt\n" + Closing_With_Misses);
    EXPECT_EQ(Female(), "");
    Write("Vorel_FRace_List.txt", "old*\r\n");
    Make_Read_Only(Path("Vorel_FRace_List.txt"));
    // Forget_Unwritten_Files is called between the two runs, before the second one; that run names
    // the male list again.
    Forget_Unwritten_Files();
    // With neither list written, "No race list has been written" takes the place of Closing_Line.
    // Both lists keep "old*".
    EXPECT_EQ(Run(), Adding("Male", "Alpha") + "Error! Could not write file: Vorel_MRace_List.txt\n" +
                         "Error! Could not write file: Vorel_FRace_List.txt\n" +
                         "Done!\nNo race list has been written\n" + Misses_Unlogged +
                         "See 'Vorel OXT Files\\Race Errors.txt' for details\n");
    EXPECT_EQ(Male(), "old*\r\n");
    EXPECT_EQ(Female(), "old*\r\n");
}

// ---------------------------------------------------------------- malformed data

TEST_F(BuildRaceLists, MissingTagsEndTheDataFileButNotTheScan)
{
    const std::string good = "x" + Body_Record("g", "g.nif", "Good", 2, 0);
    struct Case {
        const char* what;
        std::string tail;
    };
    const std::string name = tes3::String_Subrecord("NAME", "bad");
    const std::string bydt = tes3::Subrecord("BYDT", tes3::Body_Data(3, 0, 0));
    // Each tail cuts a record short or leaves out a tag after it.
    const Case cases[] = {
        {"no BYDT after the record", tes3::Record("BODY", name + tes3::String_Subrecord("MODL", "bad.nif") +
                                                              tes3::String_Subrecord("FNAM", "Bad"))},
        {"no MODL after the record", tes3::Record("BODY", name + tes3::String_Subrecord("FNAM", "Bad") + bydt)},
        {"no FNAM after the MODL", tes3::Record("BODY", name + tes3::String_Subrecord("FNAM", "Bad") +
                                                            tes3::String_Subrecord("MODL", "bad.nif") + bydt)},
        {"BYDT cut off by the end of the file",
         tes3::Record("BODY", name + tes3::String_Subrecord("MODL", "b.nif") + tes3::String_Subrecord("FNAM", "Bad")) +
             "BYDT\x04\0\0\0\x03\0\0"s},
        {"BYDT tag at the very end", tes3::Record("BODY", name) + "BYDT"},
        {"BODY at the very end", "BODY"s},
        {"BODY and size at the very end", "BODY\x10\0"s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Data_Files({{"Bad.esp", good + c.tail}, {"Next.esp", "x" + Body_Record("n", "n.nif", "Next", 2, 0)}});
        // The broken tail ends the scan of Bad.esp only: Good, found before it, and Next, in the
        // following file, are both added.
        EXPECT_EQ(Run(), Adding("Male", "Good") + Adding("Male", "Next") + Closing_With_Misses);
        EXPECT_EQ(Male(), Line("Good", {Mesh("g.nif")}) + Line("Next", {Mesh("n.nif")}));
    }
}

// A race name too long for its slot leaves the record out. A mesh path too long for its slot
// would be listed cut, naming some other file: the race keeps its row, and the part is found
// by a later record or listed as missing, with its log entry.
TEST_F(BuildRaceLists, ValuesThatDoNotFitTheirSlotsAreNeverListedCut)
{
    // The prefix "Data Files\\Meshes\\" has 18 characters, so mesh81 gives a 99-character path,
    // which fits. mesh82 gives 100, which does not.
    const std::string mesh81 = std::string(77, 'm') + ".nif";  // "Data Files\Meshes\" + 81 = 99
    const std::string mesh82 = std::string(78, 'm') + ".nif";
    const std::string race99(99, 'R');
    const std::string race100(100, 'R');
    // Record a is refused for its slot, but Short keeps a row and b fills it. race100 leaves c out
    // entirely, while race99 fits. The "1st" hands record is passed over, and f fills Hands. Both
    // meshes for Lone are too long.
    const std::string bytes = "x" + Body_Record("a", mesh82, "Short", 2, 0) + Body_Record("b", mesh81, "Short", 2, 0) +
                              Body_Record("c", "c.nif", race100, 3, 0) + Body_Record("d", "d.nif", race99, 3, 0) +
                              Body_Record("1st" + std::string(120, 'i'), "e.nif", "Hand", 5, 0) +
                              Body_Record(std::string(120, 'i'), "f.nif", "Hand", 5, 0) +
                              Body_Record("g", mesh82, "Lone", 2, 0) +
                              Body_Record("h", std::string(200, 'h'), "Lone", 4, 0);
    // Lone still gets a row, with eleven markers, and all eleven of its parts are logged.
    EXPECT_EQ(Run_On(bytes), Adding("Male", "Short") + Adding("Male", race99) + Adding("Male", "Hand") +
                                 Adding("Male", "Lone") + Closing_With_Misses);
    EXPECT_EQ(Male(), Line("Short", {Mesh(mesh81)}) + Line(race99, {"", Mesh("d.nif")}) +
                          Line("Hand", {"", "", "", Mesh("f.nif")}) + Line("Lone", {}));
    std::string lone_entries;
    for (int slot = 1; slot <= 11; ++slot) lone_entries += Entry("male", slot, "Lone");
    EXPECT_NE(Log().find(lone_entries), std::string::npos);
}

TEST_F(BuildRaceLists, RacesBeyondThreeHundredOfOneSexAreLeftOut)
{
    std::string bytes = "x";
    // 303 male races: only the first 300 get rows and console lines.
    for (int race = 0; race < 303; ++race)
        bytes += Body_Record(Numbered("n", race), "n.nif", Numbered("Race ", race), 2, 0);
    // "late" still fills the chest of an existing row. "lost" names a race that has no row and is
    // dropped. The female Race 302 is taken, since each sex has its own 300 rows.
    bytes += Body_Record("late", "late_chest.nif", "Race 0", 3, 0);
    bytes += Body_Record("lost", "lost.nif", "Race 302", 3, 0);
    bytes += Body_Record("fem", "fem.nif", "Race 302", 3, 1);
    const std::string console = Run_On(bytes);
    std::string expected;
    for (int race = 0; race < 300; ++race) expected += Adding("Male", Numbered("Race ", race));
    EXPECT_EQ(console, expected + Adding("Female", "Race 302") + Closing_With_Misses);
    const std::string male = Male();
    EXPECT_EQ(male.substr(0, Line("Race 0", {Mesh("n.nif"), Mesh("late_chest.nif")}).size()),
              Line("Race 0", {Mesh("n.nif"), Mesh("late_chest.nif")}));
    size_t lines = 0;
    for (char c : male) lines += c == '\n';
    // Each row ends in one line feed, so 300 of them mean 300 rows.
    EXPECT_EQ(lines, 300u);
    EXPECT_NE(male.find(Line("Race 299", {Mesh("n.nif")})), std::string::npos);
    EXPECT_EQ(male.find("Race 300"), std::string::npos);
    EXPECT_EQ(Female(), Line("Race 302", {"", Mesh("fem.nif")}));
}
