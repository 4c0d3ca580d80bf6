// The grid's integer settings: border styles, line heights, colours and
// the selection, editing and fitting flags, as its properties set them.
#pragma once

struct Ze_GridSettings {
    int borderCode = 3;
    int headBorderCode = 2;
    int headHeight = 18;
    int rowHeight = 18;
    int lineColor = -1;
    int useSelColor = 1;
    int bkSelColor = -1;
    int selColor = -1;
    int fillArea = 0;
    int boldHead = 1;
    int topSummary = 0;
    int colSelect = 0;
    // ColSelect in force: ColSelect without MultiSelect.
    int cellSelect = 0;
    int multiSelect = 0;
    int colSizing = 0;
    int editable = 0;
    int autoEnter = 0;
    int autoFit = 0;
    int minWidth = 100;
    int scrollCell = 0;
};
