# The README shows the benchmarks' figures only through links to the files
# `make bench` keeps in docs/figures (tools/record-figures), so they cannot
# disagree with what was measured. Fails when a kept file is not linked, a
# linked one is missing, or the README holds a copy of a table (its title
# line).
cmake_minimum_required(VERSION 3.20)

file(READ "${ROOT}/README.md" readme)
file(GLOB kept RELATIVE "${ROOT}" "${ROOT}/docs/figures/*.txt")
set(problems "")
foreach(file IN LISTS kept)
  string(FIND "${readme}" "](${file})" at)
  if(at EQUAL -1)
    list(APPEND problems "${file} is not linked")
  endif()
  # Line 1 says when it was taken, line 2 is blank, line 3 is the title.
  file(STRINGS "${ROOT}/${file}" lines)
  list(LENGTH lines count)
  if(count LESS 3)
    list(APPEND problems "${file} holds no table")
    continue()
  endif()
  list(GET lines 2 title)
  string(FIND "${readme}" "${title}" copied)
  if(NOT copied EQUAL -1)
    list(APPEND problems "the README copies the table of ${file}")
  endif()
endforeach()
string(REGEX MATCHALL "\\(docs/figures/[^)]*\\)" links "${readme}")
foreach(link IN LISTS links)
  string(REGEX REPLACE "^\\((.*)\\)$" "\\1" file "${link}")
  if(NOT EXISTS "${ROOT}/${file}")
    list(APPEND problems "${file} is linked but missing")
  endif()
endforeach()

if(problems)
  list(JOIN problems "; " problems)
  message(FATAL_ERROR "README.md and docs/figures disagree: ${problems}")
endif()
