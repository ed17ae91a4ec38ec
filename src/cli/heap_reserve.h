#pragma once
// Prepares the heap for reading and writing a file of the given size in one short-lived run.
void ReserveHeapFor(long long fileBytes);
