#pragma once

namespace dosewick {

// Keeps freed memory for reuse instead of handing it back to the system at once. Qt's PDF writer
// asks for and frees buffers of megabytes on every page; handing them back each time, and asking
// for them again, cost a fifth of the time of a long re-order list. Call once, at start. Returns
// whether the C library took the limits (only glibc has them).
bool keepFreedMemoryForReuse();

} // namespace dosewick
