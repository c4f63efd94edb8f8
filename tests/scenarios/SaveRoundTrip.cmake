# The save tool: a save written by a game run decodes to JSON, encodes back to the same bytes,
# and a damaged file gives a clear message and a non-zero exit.
# Variables: ROLLHAVEN, SAVE, SCRIPT, WORK.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
execute_process(COMMAND "${ROLLHAVEN}" --headless --script "${SCRIPT}" --data-dir "${WORK}/data"
                WORKING_DIRECTORY "${WORK}" OUTPUT_QUIET ERROR_FILE "${WORK}/run.err"
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT EXISTS "${WORK}/data/data")
  message(FATAL_ERROR "the game run wrote no save (exit ${rc}); see ${WORK}/run.err")
endif()
execute_process(COMMAND "${SAVE}" decode "${WORK}/data/data" OUTPUT_FILE "${WORK}/a.json"
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "decode failed (${rc})")
endif()
execute_process(COMMAND "${SAVE}" encode "${WORK}/a.json" "${WORK}/b.data" RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "encode failed (${rc})")
endif()
file(SHA256 "${WORK}/data/data" original)
file(SHA256 "${WORK}/b.data" again)
if(NOT original STREQUAL again)
  message(FATAL_ERROR "encode(decode(save)) differs from the save")
endif()
# A record edited by hand goes through too, and reads back with the change.
file(READ "${WORK}/a.json" json)
string(REGEX REPLACE "\"gold\": [0-9]+" "\"gold\": 4321" json "${json}")
file(WRITE "${WORK}/c.json" "${json}")
execute_process(COMMAND "${SAVE}" encode "${WORK}/c.json" "${WORK}/c.data" RESULT_VARIABLE rc)
execute_process(COMMAND "${SAVE}" decode "${WORK}/c.data" OUTPUT_VARIABLE decoded RESULT_VARIABLE rc2)
if(NOT rc EQUAL 0 OR NOT rc2 EQUAL 0 OR NOT decoded MATCHES "\"gold\": 4321")
  message(FATAL_ERROR "an edited record did not round-trip")
endif()
# Damage: a save cut short, and a file that is not a save at all.
file(READ "${WORK}/data/data" bytes LIMIT 40)
file(WRITE "${WORK}/truncated.data" "${bytes}")
file(WRITE "${WORK}/text.data" "this is not a save file\n")
foreach(bad truncated.data text.data missing.data)
  execute_process(COMMAND "${SAVE}" decode "${WORK}/${bad}" OUTPUT_QUIET ERROR_VARIABLE err
                  RESULT_VARIABLE rc)
  if(rc EQUAL 0 OR err STREQUAL "")
    message(FATAL_ERROR "decode of ${bad} did not fail with a message (exit ${rc})")
  endif()
  message(STATUS "${bad}: ${err}")
endforeach()
# JSON that names an unknown member or the wrong type is refused.
file(WRITE "${WORK}/bad1.json" "{\"gold\": \"lots\"}")
file(WRITE "${WORK}/bad2.json" "{\"noSuchMember\": 1}")
file(WRITE "${WORK}/bad3.json" "{\"gold\": 1")
foreach(bad bad1.json bad2.json bad3.json)
  execute_process(COMMAND "${SAVE}" encode "${WORK}/${bad}" "${WORK}/out.data" OUTPUT_QUIET
                  ERROR_VARIABLE err RESULT_VARIABLE rc)
  if(rc EQUAL 0 OR err STREQUAL "")
    message(FATAL_ERROR "encode of ${bad} did not fail with a message (exit ${rc})")
  endif()
endforeach()
