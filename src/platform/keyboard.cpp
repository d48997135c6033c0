// Keyboard reading on top of the installed backend.
#include "platform/keyboard.h"

#include <deque>

namespace ny92::platform {
namespace {
std::deque<KeyPair> ahead;      // keys read from the backend but not yet taken
int pending_scan = -1;          // the scan code getch() owes after returning 0
uint8_t shift_byte = 0;
}  // namespace

bool key_waiting(int timeout_ms) {
  if (pending_scan >= 0 || !ahead.empty()) return true;
  Backend& b = backend();
  b.present();
  KeyPair k;
  if (!b.next_key(timeout_ms, k)) return false;
  ahead.push_back(k);
  return true;
}

KeyPair read_key_pair() {
  while (ahead.empty()) key_waiting(1000);
  KeyPair k = ahead.front();
  ahead.pop_front();
  return k;
}

int getch() {
  if (pending_scan >= 0) { int s = pending_scan; pending_scan = -1; return s; }
  KeyPair k = read_key_pair();
  if (k.ascii == 0) { pending_scan = k.scan; return 0; }
  return k.ascii;
}

uint8_t& shift_state() { return shift_byte; }

void keyboard_reset() { ahead.clear(); pending_scan = -1; }

void beep() { backend().beep(); }

}  // namespace ny92::platform
