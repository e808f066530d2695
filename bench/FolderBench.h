#pragma once

#include <string>

// The quiz-folder benchmarks (lumivora_folder_bench): each figure "Name/Kind"
// is printed as a ratio to "Name/Floor" measured in the same run.

// The source tree's root, where data/ lies.
std::string SourceRoot();

// The check of hostile catalogues (CheckBench.cpp).
void RegisterCheckBenchmarks();

// Saving one changed picture of a large quiz (SaveBench.cpp).
void RegisterSaveBenchmarks();
