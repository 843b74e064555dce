#pragma once
// Makes file permissions hold in a test even when it runs as root: the body runs on a thread
// of its own without the capabilities that let root read and write any file
// (CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH). Capabilities belong to a thread on Linux, so the
// rest of the test process keeps them. For a user other than root this changes nothing.
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <thread>

namespace vantrel::testing {

template <class Body>
void withFilePermissions(Body&& body) {
  std::thread t([&] {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2]{};
    if (::syscall(SYS_capget, &header, data) == 0) {
      for (int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH}) data[cap / 32].effective &= ~(1u << (cap % 32));
      ::syscall(SYS_capset, &header, data);
    }
    body();
  });
  t.join();
}

}  // namespace vantrel::testing
