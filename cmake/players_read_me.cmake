# Makes the players' read-me of the Windows zip from README.md: the text between its two marks,
# as a Windows text file (CR LF line ends), so that the README and the read-me say one thing.
# Usage: cmake -D README=<README.md> -D READ_ME=<file to write> -P players_read_me.cmake
set(begin_mark "<!-- players' read-me begins -->\n")
set(end_mark "\n<!-- players' read-me ends -->")

file(READ "${README}" text)
# A checkout with CR LF line ends must not give CR CR LF.
string(REPLACE "\r\n" "\n" text "${text}")
string(FIND "${text}" "${begin_mark}" begin)
if(begin EQUAL -1)
    message(FATAL_ERROR "${README} has no line \"${begin_mark}\" to begin the players' read-me")
endif()
string(LENGTH "${begin_mark}" mark_length)
math(EXPR begin "${begin} + ${mark_length}")
string(SUBSTRING "${text}" ${begin} -1 text)
# The first end mark after the begin mark: the README may quote the marks elsewhere.
string(FIND "${text}" "${end_mark}" end)
if(end EQUAL -1)
    message(FATAL_ERROR "${README} has no line \"${end_mark}\" after the players' read-me")
endif()
# The read-me ends with the line end of its last line.
math(EXPR length "${end} + 1")
string(SUBSTRING "${text}" 0 ${length} read_me)
string(REPLACE "\n" "\r\n" read_me "${read_me}")
file(WRITE "${READ_ME}" "${read_me}")
