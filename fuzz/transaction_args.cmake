# The dataset lists of a transaction call from arbitrary text: the input
# list with its save-type letters and the output list.
ze_add_fuzzer(transaction_args SOURCE ${CMAKE_CURRENT_LIST_DIR}/fuzz_transaction_args.cpp LIBS ZePlatformLib400U)
