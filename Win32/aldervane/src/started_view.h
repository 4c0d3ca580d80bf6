// The started mark of the frame's view: 1 once the view has asked for the
// application's initial URL. The frame reads it to know whether the view
// still waits for the definition and the images.
#pragma once

class Ze_StartedView {
public:
    virtual ~Ze_StartedView() = default;
    virtual int IsStarted() const = 0;
};
