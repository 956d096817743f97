# SPDX-License-Identifier: MIT
# Plain texts that the packages make from the programs' own words.

# kalkulacky_text_length(text variable): the number of characters (not bytes) of a UTF-8 text:
# its bytes that do not continue a character.
function(kalkulacky_text_length text variable)
    string(HEX "${text}" hex)
    string(REGEX MATCHALL "[0-7c-f][0-9a-f]" starts "${hex}")
    list(LENGTH starts length)
    set(${variable} ${length} PARENT_SCOPE)
endfunction()

# kalkulacky_wrap(text width variable): the text's words in lines of at most width characters
# (a longer word has a line of its own).
function(kalkulacky_wrap text width variable)
    string(REPLACE ";" "{semicolon}" text "${text}")
    string(REGEX REPLACE "[ \t\n]+" ";" words "${text}")
    set(result)
    set(line "")
    set(length 0)
    foreach(word IN LISTS words)
        string(REPLACE "{semicolon}" ";" word "${word}")
        kalkulacky_text_length("${word}" word_length)
        math(EXPR longer "${length} + 1 + ${word_length}")
        if(line STREQUAL "")
            set(line "${word}")
            set(length ${word_length})
        elseif(longer LESS_EQUAL width)
            string(APPEND line " ${word}")
            set(length ${longer})
        else()
            string(APPEND result "${line}\n")
            set(line "${word}")
            set(length ${word_length})
        endif()
    endforeach()
    string(APPEND result "${line}")
    set(${variable} "${result}" PARENT_SCOPE)
endfunction()
