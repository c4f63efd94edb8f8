# Runs one scenario: rollhaven --headless --script SCRIPT in a fresh folder (tracing the log to
# trace.txt there), then the checker. Every world of the run, also one made by a restart, starts
# from the same seed, so a run draws the same as the last one even where a script says no `seed`.
# Variables: ROLLHAVEN, CHECK, SCRIPT, EXPECTED, WORK.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
execute_process(
  COMMAND "${ROLLHAVEN}" --headless --seed 1 --script "${SCRIPT}" --data-dir "${WORK}/data"
          --trace "${WORK}/trace.txt"
  WORKING_DIRECTORY "${WORK}"
  OUTPUT_FILE "${WORK}/stdout.json"
  ERROR_FILE "${WORK}/stderr.txt"
  RESULT_VARIABLE rc)
execute_process(
  COMMAND "${CHECK}" "${SCRIPT}" "${EXPECTED}" "${WORK}/stdout.json" "${WORK}/stderr.txt" "${rc}"
          "${WORK}"
  RESULT_VARIABLE check)
if(NOT check EQUAL 0)
  message(FATAL_ERROR "scenario failed: ${SCRIPT} (output in ${WORK})")
endif()
