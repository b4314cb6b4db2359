// What a program's run needs before it can do its work: the game's root folder as the working
// folder, and the lists that the programs before it in the pipeline write; and the reset that
// puts the toolkit's process-wide state and memos back as at process start.
#include "toolkit/console.h"
#include "toolkit/file_buffer.h"
#include "toolkit/lists.h"
#include "toolkit/text_files.h"
#include "toolkit/toolkit.h"

#include "platform/platform.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>

int Begin_Run_In_Game_Folder()
{
    Forget_Missing_Data_Files();
    // Started anywhere else (a download folder, the desktop), a program would find nothing and
    // leave its lists and logs in a folder that is not the game's.
    if (Os_File_Exists("Data Files") || Os_File_Exists("Saves")) return 0;
    Print_Line("Error! Start this program from the game's root folder, the folder that holds 'Data Files' and 'Saves'");
    return -1;
}

int Report_Missing_Folders(std::initializer_list<const char*> folders)
{
    int said = 0;
    const char* last_said = "";  // the folders inside it are missing with it
    for (const char* folder : folders) {
        const size_t outer = std::strlen(last_said);
        if ((outer > 0 && std::strncmp(folder, last_said, outer) == 0) || Os_File_Exists(folder)) continue;
        last_said = folder;
        ++said;
        Path_Slot name;
        Name_Folder(name, folder);
        Print_Line("Error! Missing folder '", name, "': it comes with the mod, install the mod again");
    }
    return said;
}

int Report_Run_First(const char* list, const char* program)
{
    char line[2 * Path_Slot_Size];
    std::snprintf(line, sizeof line, "Error! '%s' is missing or lists nothing: run %s first", list, program);
    Print_Line(line);
    return 0;
}

int Reset_Toolkit_State()
{
    Reset_File_Buffer();
    Forget_Unwritten_Files();
    Forget_Missing_Data_Files();
    Search_Pos = 0;
    Field_Start = 0;
    Field_End = 0;
    Data_File_Count = 0;
    std::memset(Data_File_Names, 0, sizeof Data_File_Names);
    std::memset(Data_File_Path, 0, sizeof Data_File_Path);
    std::memset(Scratch_Slots, 0, sizeof Scratch_Slots);
    for (Text_Slot* table :
         {NPC_ID_Table, NPC_Head_Table, NPC_Hair_Table, NPC_Race_Table, NPC_Sex_Table, NPC_Name_Table})
        std::memset(table, 0, sizeof(Text_Slot) * Max_NPC_Rows);
    return 0;
}

int Lists_Nothing(Text_In& list)
{
    Rewind_Text_In(list);
    return Peek_Text_In(list) == -1 ? 1 : 0;
}
