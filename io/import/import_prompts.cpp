/*
 * Keeps the current binding in one pointer shared by all threads; Prompts() reads it at each call,
 * so a rebinding takes effect at the next call.
 */
#include "io/import/import_prompts.h"

#include <QtGlobal>

namespace io {
namespace {

class UnboundPrompts final : public ImportPrompts {
public:
    std::optional<QString> chooseOpenFile(const OpenFileRequest&) override { return std::nullopt; }
    ScaleAnswer askScale(const ScaleQuestion&) override { return ScaleAnswer::NoChange; }
    // Passed through "%s" so that a percent sign in a file name is not read as a format.
    void showMessage(const QString& plainText) override { qWarning("%s", qPrintable(plainText)); }
};

UnboundPrompts g_unbound;
ImportPrompts* g_bound = nullptr;

}  // namespace

ImportPrompts& Prompts() { return g_bound ? *g_bound : g_unbound; }

void SetPrompts(ImportPrompts* prompts) { g_bound = prompts; }

ScopedPrompts::ScopedPrompts(ImportPrompts& prompts) : previous_(g_bound) { g_bound = &prompts; }

// Undoes any SetPrompts made meanwhile; nested guards must end in reverse order.
ScopedPrompts::~ScopedPrompts() { g_bound = previous_; }

}  // namespace io
