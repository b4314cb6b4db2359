// The toolkit's reset, which a harness that runs many inputs in one process calls before each:
// every memo of files said forgets them, and the process-wide state is as at process start.
#include "tests/support/console_capture.h"
#include "tests/support/scratch_game.h"
#include "toolkit/file_buffer.h"
#include "toolkit/lists.h"
#include "toolkit/text_files.h"
#include "toolkit/toolkit.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

class ResetToolkitState : public Scratch_Game {
protected:
    void SetUp() override
    {
        Scratch_Game::SetUp();
        Enter();
    }
    // What the console says of a file of each memo: a missing data file, a refused data-file
    // name, a file too large to load and a file that cannot be written.
    static std::string Meet_Every_Memo()
    {
        Console_Capture capture;
        Load_Data_File_Named("Gone.esp");
        Check_Data_File_Name("CON.esp");
        Load_File_Buffer("Data Files\\Big.esm");
        Say_Unwritten_File_Once("No Folder\\list.txt");
        return capture.Text();
    }
};

TEST_F(ResetToolkitState, EveryFileIsSaidAgainAsAtProcessStart)
{
    Write("Data Files/Big.esm", "NPC_");
    if (truncate(Path("Data Files/Big.esm").c_str(), static_cast<off_t>(Largest_File_Length) + 1) != 0)
        GTEST_SKIP() << "this file system makes no file that large";
    const std::string first = Meet_Every_Memo();
    EXPECT_EQ(first, "Error! Could not find data file: Data Files\\Gone.esp\n"
                     "Error! Not a file name in 'Data Files', not read: CON.esp\n"
                     "Error! File too large to read: Data Files\\Big.esm\n"
                     "Error! Could not write file: No Folder\\list.txt\n");
    EXPECT_EQ(Meet_Every_Memo(), "");
    Reset_Toolkit_State();
    EXPECT_EQ(Meet_Every_Memo(), first);
    Free_File_Buffer();
}

TEST_F(ResetToolkitState, StateIsAsAtProcessStart)
{
    Write("Data Files/A.esp", "TES3 NPC_ NAME");
    Set_Fill_Block_Size(3);
    Load_Data_File_Named("A.esp");
    Search_Pos = Find_Text("NPC_", -1);
    Field_Start = 5;
    Field_End = 9;
    Data_File_Count = 1;
    Copy_To_Slot(Data_File_Names[0], "A.esp");
    Copy_To_Slot(Scratch_Slots[4], "fargoth");
    Copy_To_Slot(NPC_Name_Table[Max_NPC_Rows - 1], "Fargoth");
    Reset_Toolkit_State();
    EXPECT_EQ(Is_File_Buffer_Free(), 1);
    EXPECT_EQ(File_Length, 0);
    EXPECT_EQ(Search_Pos, 0);
    EXPECT_EQ(Field_Start, 0);
    EXPECT_EQ(Field_End, 0);
    EXPECT_EQ(Data_File_Count, 0);
    EXPECT_STREQ(Data_File_Names[0], "");
    EXPECT_STREQ(Data_File_Path, "");
    EXPECT_STREQ(Scratch_Slots[4], "");
    EXPECT_STREQ(NPC_Name_Table[Max_NPC_Rows - 1], "");
}
