# The picture decompressor on 2-megapixel JPEG, PNG and GIF pictures, beside
# libjpeg-turbo, libpng and giflib called directly into the same pixel layout.
if(TARGET ZeOslPicture)
  ze_add_benchmark(bench_picture_decode SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_picture_decode.cpp
                   LIBS ZeOslPicture ZeOslGdi PNG::PNG JPEG::JPEG GIF::GIF)
  target_include_directories(bench_picture_decode PRIVATE ${PROJECT_SOURCE_DIR}/osl/activex/picture/tests)
endif()
