// The signal watcher thread and its event source.
#include "app/signals.h"

#include <pthread.h>
#include <signal.h>

#include <atomic>
#include <mutex>

namespace {

sigset_t exit_signals;
pthread_t watcher;
bool watching = false;
std::atomic<bool> stopping{false};
std::atomic<int> taken{0};
// Held while a signal is counted and emitted, and while a queue is added:
// a signal taken just then reaches the queue exactly once.
std::mutex emitting;
// Allegro's event sources lock themselves, so the watcher may emit while the
// main thread takes events from the queue.
ALLEGRO_EVENT_SOURCE source;

void emit_exit_event() {
  ALLEGRO_EVENT event{};
  event.user.type = EXIT_SIGNAL_EVENT;
  // Without a registered queue this does nothing; watch_signals_on then
  // catches up from `taken`.
  al_emit_user_event(&source, &event, nullptr);
}

void* take_signals(void*) {
  for (;;) {
    int number = 0;
    if (sigwait(&exit_signals, &number) != 0) continue;
    if (stopping.load()) return nullptr;
    // A second signal while the game is already leaving asks for the same
    // thing again: the exit sequence runs once and its saves stay whole.
    std::lock_guard<std::mutex> lock(emitting);
    taken.fetch_add(1);
    emit_exit_event();
  }
}

}  // namespace

void start_signal_watch() {
  sigemptyset(&exit_signals);
  sigaddset(&exit_signals, SIGTERM);
  sigaddset(&exit_signals, SIGHUP);
  sigaddset(&exit_signals, SIGINT);
  if (pthread_sigmask(SIG_BLOCK, &exit_signals, nullptr) != 0) return;
  al_init_user_event_source(&source);
  watching = pthread_create(&watcher, nullptr, take_signals, nullptr) == 0;
  if (!watching) {
    // Without a watcher a blocked signal would never end the game.
    al_destroy_user_event_source(&source);
    pthread_sigmask(SIG_UNBLOCK, &exit_signals, nullptr);
  }
}

void watch_signals_on(ALLEGRO_EVENT_QUEUE* queue) {
  if (!watching || queue == nullptr) return;
  std::lock_guard<std::mutex> lock(emitting);
  al_register_event_source(queue, &source);
  // A signal taken before found no queue; one taken later reaches it itself.
  if (taken.load() > 0) emit_exit_event();
}

int exit_signals_taken() { return taken.load(); }

void stop_signal_watch() {
  if (!watching) return;
  stopping.store(true);
  // The signal is blocked in the watcher too, so sigwait takes it there.
  pthread_kill(watcher, SIGTERM);
  pthread_join(watcher, nullptr);
  watching = false;
  al_destroy_user_event_source(&source);
}
