#pragma once

// A condition that ends the program: shown in a message box, then the process exits non-zero.

#include <stdexcept>
#include <string>

namespace ondrel::engine {

class FatalError : public std::runtime_error {
  public:
    FatalError(std::string caption, std::string text)
        : std::runtime_error(caption + ": " + text),
          caption_(std::move(caption)),
          text_(std::move(text)) {}
    const std::string& caption() const { return caption_; }
    const std::string& text() const { return text_; }

  private:
    std::string caption_, text_;
};

}  // namespace ondrel::engine
