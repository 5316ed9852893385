#include "common/WindowName.h"

#include <QString>
#include <QWidget>

#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <typeinfo>

namespace forms {

void nameAfterClass(QWidget *window)
{
    // The C++ type, not the meta-object: the variants of a window (the four deadline lists, the
    // two contract searches) add no meta-object of their own, and would all take their base's
    // name.
    int status = -1;
    const std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(typeid(*window).name(), nullptr, nullptr, &status), &std::free);
    QString name = status == 0 && demangled
                       ? QString::fromLatin1(demangled.get())
                       : QString::fromLatin1(window->metaObject()->className());
    if (name.startsWith(u'T'))
        name.remove(0, 1);
    window->setObjectName(name);
}

} // namespace forms
