#pragma once

#include "foundation/field.h"
#include "foundation/vela_lookup_data_set.h"

#include <initializer_list>
#include <utility>

namespace cardo {

// The session's period types as the events' rules read them: each type with the confidentiality
// levels that may see it (empty: everyone).
inline void llenaTiposPeriodoPrueba(VelaLookupDataSet &tipos,
                                    std::initializer_list<std::pair<int, const char *>> filas)
{
    tipos.init();
    tipos.addIntegerField(QStringLiteral("TP_TIPO"));
    tipos.addStringField(QStringLiteral("TP_NIVEL0"), 30);
    tipos.createTempDataset();
    tipos.setLookupKeyField(QStringLiteral("TP_TIPO"));
    tipos.setLookupConfidenField(QStringLiteral("TP_NIVEL0"));
    for (const auto &[tipo, nivel] : filas) {
        tipos.append();
        tipos.field(QStringLiteral("TP_TIPO")).setAsInteger(tipo);
        tipos.field(QStringLiteral("TP_NIVEL0")).setAsString(QString::fromLatin1(nivel));
        tipos.post();
    }
}

} // namespace cardo
