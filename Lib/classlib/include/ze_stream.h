// Whole messages: one variable list (the parameters) and a list of
// datasets in one buffer, binary or XML. mode is the dataset write mode:
// 0 every row as a normal row, 1 rows with their states and the deleted
// rows, 2 only the changes.
#pragma once

#include "ze_buffer.h"
#include "ze_datasetlist.h"
#include "ze_domelement.h"
#include "ze_variable.h"

// The error code of a binary message that announces no blocks.
inline constexpr int ZE_ERR_STREAM_NO_DATA = static_cast<int>(0x83b10209u);

// out is emptied and receives the message; out's length, or -1 (out empty)
// when the lists do not fit the form.
int ZeBinStreamSave(const Ze_VariableList& vars, const Ze_DatasetList& datasets, Ze_Buffer& out, int mode);
// Both lists are emptied and filled; the number of datasets, or a negative
// result with both lists empty.
int ZeBinStreamLoad(Ze_VariableList& vars, Ze_DatasetList& datasets, const Ze_Buffer& in);

// The text in codePage (0: the process code page), declared as
// encodingName or, when that is null, as codePage's charset name.
int ZeXmlStreamSave(const Ze_VariableList& vars, const Ze_DatasetList& datasets, Ze_Buffer& out, unsigned codePage,
                    const char16_t* encodingName, int mode);
// Starts an XML message in document (made for the message's code page):
// the declaration, declared as encodingName or, when that is null, as the
// code page's charset name, then "root" holding the variables' "params".
// The root element, to which datasets are added; null when the variables
// cannot be written.
Ze_DOMElement* ZeXmlStreamBegin(Ze_DOMElement& document, const Ze_VariableList& vars, const char16_t* encodingName);
// codePage receives the code page the message declares (the process code
// page without a declaration). The number of datasets, or -1 with both
// lists empty.
int ZeXmlStreamLoad(Ze_VariableList& vars, Ze_DatasetList& datasets, const Ze_Buffer& in, unsigned& codePage);
