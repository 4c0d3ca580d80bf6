// Reading the framing lines of a chunked reply, exported on its own so that
// it can be checked against any input outside an exchange.
#pragma once

// The size a chunk-size line announces ("1a", "1A;name=value", blanks
// before an extension, then CR LF or LF): the size, or -1 when the line is
// malformed or the size passes cap. Extensions are skipped, never counted.
long long ZeHttpChunkSize(const unsigned char* line, long length, long long cap);
