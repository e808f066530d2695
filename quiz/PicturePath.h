#pragma once

#include <string>

// The quiz finds its catalogue and pictures in the directory "data" below the
// process's working directory.

// The working directory as the system reports it. Throws EInOutError.
std::string WorkingDirectory();

// <dir>/data/obst.txt
std::string CataloguePath(const std::string& workingDir);

// <dir>/data/<name in lower case><number, only from 2 up>.jpg. Slashes and
// backslashes of the part below the working directory become directory
// separators, so a catalogue written with backslashes still finds its files.
std::string PicturePath(const std::string& workingDir, const std::string& name, int number);

// The fruit's recorded name beside its first picture: <dir>/data/<name in
// lower case>.wav.
std::string RecordingPath(const std::string& workingDir, const std::string& name);
