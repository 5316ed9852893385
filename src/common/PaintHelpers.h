#pragma once

namespace forms {

// Qt's raster painting hands the long runs of a large fill (the edges of a list's scroll bars,
// a wide gradient) to the global thread pool and waits for them. The pool starts its threads at
// their first use and ends them after half a minute idle, so the first list drawn after a pause
// waited for new threads before it showed. keepPaintHelpers(), once before the first window,
// keeps every thread the pool starts; startPaintHelpers() starts them all, once in the process.
void keepPaintHelpers();
void startPaintHelpers();

} // namespace forms
