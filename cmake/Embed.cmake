# korvane_embed(target symbol file): compiles the bytes of `file` into `target` as
#   extern const unsigned char symbol[]; extern const unsigned long symbol_size;
set(KORVANE_EMBED_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/EmbedFile.cmake)

function(korvane_embed target symbol file)
  set(out ${CMAKE_CURRENT_BINARY_DIR}/embedded/${symbol}.cpp)
  add_custom_command(
    OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -DINPUT=${file} -DOUTPUT=${out} -DSYMBOL=${symbol} -P ${KORVANE_EMBED_SCRIPT}
    DEPENDS ${file} ${KORVANE_EMBED_SCRIPT}
    COMMENT "Embedding ${file}")
  target_sources(${target} PRIVATE ${out})
endfunction()
