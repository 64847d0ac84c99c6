#pragma once
// The simulator's command line: `cubemerge-sim [run options]` or `cubemerge-sim compare --tables A
// --tables B [run options]`.
#include <cstdint>
#include <string>
#include <vector>

struct SimOptions {
  bool compare = false;
  int players = 20;
  int days = 7;
  double sessionMinutes = 10.0;
  int sessionsPerDay = 3;
  std::string policy = "nearest-equal";
  double adWatch = 0.5;
  std::vector<std::string> tables;  // one for a run (or none: the shipped set), two for compare
  uint64_t seed = 1;
  int jobs = 0;  // 0: the number of cores
  int shardIndex = 0, shardCount = 1;  // --shard K/N, K counted from 0
  std::string out = "sim-out";
  std::string game;  // the game binary; default: cubemerge next to this program
  double frameSeconds = 0.025;  // the game's --fixed-dt: 40 frames a second (physics steps at 50 Hz whatever the frame rate)
  bool quiet = false;  // no progress bar
};

// Parses argv; false with `error` set (a one-line reason naming the flag) on a bad command line.
// `help` is set for --help.
bool ParseSimOptions(int argc, char** argv, SimOptions& options, bool& help, std::string& error);
const char* SimUsage();
// The policies the bot knows.
const std::vector<std::string>& PolicyNames();
