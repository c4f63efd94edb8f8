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
# Members left out take a fresh install's values: the board's countdown and today's dates.
file(READ "${CMAKE_CURRENT_LIST_DIR}/../../assets/Config.json" config)
string(JSON freshStep GET "${config}" ExtraBonusConfigs 0 needTargetStep)
file(WRITE "${WORK}/sparse.json" "{\"gold\": 5}")
execute_process(COMMAND "${SAVE}" encode "${WORK}/sparse.json" "${WORK}/sparse.data"
                RESULT_VARIABLE rc)
execute_process(COMMAND "${SAVE}" decode "${WORK}/sparse.data" OUTPUT_VARIABLE decoded
                RESULT_VARIABLE rc2)
if(NOT rc EQUAL 0 OR NOT rc2 EQUAL 0 OR NOT decoded MATCHES "\"stepToGetExtraBonus\": ${freshStep},"
   OR decoded MATCHES "\"0001-01-01")
  message(FATAL_ERROR "members left out did not take a fresh record's values:\n${decoded}")
endif()
# Damage: a save cut short, and a file that is not a save at all.
file(READ "${WORK}/data/data" bytes LIMIT 40)
file(WRITE "${WORK}/truncated.data" "${bytes}")
file(WRITE "${WORK}/text.data" "this is not a save file\n")
# A pipe and a folder are no save files: refused at once, never waited on.
execute_process(COMMAND mkfifo "${WORK}/pipe.data")
file(MAKE_DIRECTORY "${WORK}/folder.data")
foreach(bad truncated.data text.data missing.data pipe.data folder.data)
  execute_process(COMMAND "${SAVE}" decode "${WORK}/${bad}" OUTPUT_QUIET ERROR_VARIABLE err
                  RESULT_VARIABLE rc TIMEOUT 20)
  if(rc EQUAL 0 OR err STREQUAL "")
    message(FATAL_ERROR "decode of ${bad} did not fail with a message (exit ${rc})")
  endif()
  message(STATUS "${bad}: ${err}")
endforeach()
# JSON that names an unknown member or the wrong type is refused.
file(WRITE "${WORK}/bad1.json" "{\"gold\": \"lots\"}")
file(WRITE "${WORK}/bad2.json" "{\"noSuchMember\": 1}")
file(WRITE "${WORK}/bad3.json" "{\"gold\": 1")
# Numbers the member cannot hold exactly are refused too, naming the member.
file(WRITE "${WORK}/bad4.json" "{\"freeDrawRaffleCode\": [9223372036854775807.0]}")
file(WRITE "${WORK}/bad5.json" "{\"dividendEveryDayCash\": 1e300}")
foreach(bad bad4.json bad5.json)
  execute_process(COMMAND "${SAVE}" encode "${WORK}/${bad}" "${WORK}/out.data" OUTPUT_QUIET
                  ERROR_VARIABLE err RESULT_VARIABLE rc)
  if(rc EQUAL 0 OR NOT err MATCHES "member \"(freeDrawRaffleCode|dividendEveryDayCash)\"")
    message(FATAL_ERROR "encode of ${bad} was not refused by the member's name (exit ${rc}): ${err}")
  endif()
endforeach()
foreach(bad bad1.json bad2.json bad3.json)
  execute_process(COMMAND "${SAVE}" encode "${WORK}/${bad}" "${WORK}/out.data" OUTPUT_QUIET
                  ERROR_VARIABLE err RESULT_VARIABLE rc)
  if(rc EQUAL 0 OR err STREQUAL "")
    message(FATAL_ERROR "encode of ${bad} did not fail with a message (exit ${rc})")
  endif()
endforeach()
