#include "messages.h"

#include <cstdio>

namespace {
std::function<void(const QString&)>& Handler()
{
    static std::function<void(const QString&)> handler;
    return handler;
}
} // namespace

void ShowMessage(const QString& text)
{
    if (Handler()) {
        Handler()(text);
        return;
    }
    // Without a window (command line, early start-up) the text still reaches the person.
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
}

void SetMessageHandler(std::function<void(const QString&)> handler)
{
    Handler() = std::move(handler);
}

TMessageCapture::TMessageCapture()
    : Previous(Handler())
{
    Handler() = [this](const QString& text) { Texts << text; };
}

TMessageCapture::~TMessageCapture()
{
    Handler() = std::move(Previous);
}
