#pragma once

#include <QObject>
#include <QVariant>

namespace cardo {

// The number of the help topic of a window or control lives in one property of the object, under
// this one name: F1 looks for it from the focused control up, the message boxes give it to their
// "&Más información" button, and a screen's tab takes its screen's. 0 or no property: none.
inline constexpr char kPropiedadAyuda[] = "helpCtx";

inline void setContextoAyuda(QObject *objeto, int contexto)
{
    objeto->setProperty(kPropiedadAyuda, contexto);
}

inline int contextoAyuda(const QObject *objeto)
{
    return objeto->property(kPropiedadAyuda).toInt();
}

} // namespace cardo
