// The signal watcher: SIGTERM, SIGHUP and SIGINT sent to the process become
// events on the window's queue, a signal taken before the queue existed
// included, and none of them ends the process. Each case runs in a process
// of its own (a death test), where the watcher is started before any other
// thread, as main does.
#include <gtest/gtest.h>

#include <allegro5/allegro.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "app/signals.h"

namespace {

[[noreturn]] void fail(const char* what) {
  std::fprintf(stderr, "%s\n", what);
  std::fflush(stderr);
  _exit(1);
}

void wait_until_taken(int count) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (exit_signals_taken() < count) {
    if (std::chrono::steady_clock::now() > deadline) fail("the watcher did not take the signal");
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

void expect_exit_event(ALLEGRO_EVENT_QUEUE* queue) {
  ALLEGRO_EVENT event;
  if (!al_wait_for_event_timed(queue, &event, 10.0f)) fail("no event reached the queue");
  if (event.type != EXIT_SIGNAL_EVENT) fail("the event on the queue is not the signal's");
}

void signals_become_events() {
  start_signal_watch();
  // Before the window's queue exists: the signal is kept, not lost.
  if (::kill(::getpid(), SIGTERM) != 0) fail("kill failed");
  wait_until_taken(1);
  if (!al_init()) fail("Allegro did not start");
  ALLEGRO_EVENT_QUEUE* queue = al_create_event_queue();
  watch_signals_on(queue);
  expect_exit_event(queue);
  // Once registered, each of the three signals is one event.
  int taken = 1;
  for (int number : {SIGHUP, SIGINT, SIGTERM}) {
    if (::kill(::getpid(), number) != 0) fail("kill failed");
    wait_until_taken(++taken);
    expect_exit_event(queue);
  }
  ALLEGRO_EVENT extra;
  if (al_get_next_event(queue, &extra)) fail("one signal gave more than one event");
  stop_signal_watch();
  al_destroy_event_queue(queue);
  _exit(0);
}

TEST(SignalWatch, EachSignalBecomesOneEventAndNoneEndsTheProcess) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(signals_become_events(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
