/*
 * Checks the searches in entity lists, the entity that belongs to each count field, and the shared
 * table of titles. The table is global: cargaTitulosEntidades replaces it whole and tituloEntidad
 * reads it, so each test that reads titles loads its own first. The last test reads from a second
 * thread while titles are being replaced, which must not show a state between two loads.
 */
#include "foundation/tipo_entidad.h"

#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <limits>

namespace cardo {

TEST(TipoEntidad, enArregloSearchesTheList)
{
    // Even 0 and -1, which could pass for a default or an end mark, are not found in an empty
    // list.
    for (const TipoEntidad value : {TipoEntidad(0), TipoEntidad(-1), entidad::kEmpleados}) {
        EXPECT_FALSE(enArreglo(value, {}));
    }
    // The list includes both ends of the signed 16-bit range, to show that neither is lost or
    // confused with another value.
    const ListaEntidades lista{entidad::kNominas, entidad::kPeriodos, -32768, 32767};
    EXPECT_TRUE(enArreglo(entidad::kPeriodos, lista));
    EXPECT_TRUE(buscaEnArreglo(-32768, lista));
    EXPECT_TRUE(buscaEnArreglo(32767, lista));
    EXPECT_FALSE(enArreglo(entidad::kEmpleados, lista));
    EXPECT_TRUE(regresaVerdadero(entidad::kEmpleados));
}

TEST(TipoEntidad, entidadDeCampoConteo)
{
    const struct
    {
        CamposConteo campo;
        // A field with no entity gives -1, and so do the numbers 14 and 255 forced into the enum
        // by a cast.
        TipoEntidad entidad;
    } cases[] = {
        {CamposConteo::coNinguno, -1}, {CamposConteo::coPuesto, 59},        {CamposConteo::coTurno, 69},
        {CamposConteo::coClasifi, 9},  {CamposConteo::coConfidencial, 157}, {CamposConteo::coNivel1, 41},
        {CamposConteo::coNivel3, 43},  {CamposConteo::coNivel9, 49},        {CamposConteo(14), -1},
        {CamposConteo(255), -1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.campo));
        EXPECT_EQ(entidadDeCampoConteo(c.campo), c.entidad);
    }
    EXPECT_EQ(quint16(entidadDeCampoConteo(CamposConteo::coNinguno)), 65535);
}

TEST(TipoEntidad, cargaTitulosEntidadesFillsEveryEntry)
{
    // Numbers outside 16 bits must be skipped, not reduced: 65546 is 65536 + 10 and would
    // otherwise overwrite entry 10.
    cargaTitulosEntidades({
        {10, QStringLiteral("  \t ")},
        {50, QStringLiteral(" Nóminas ")},
        {-32768, QStringLiteral("Primera")},
        {32767, QStringLiteral("Última")},
        {32768, QStringLiteral("fuera del rango")},
        {-32769, QStringLiteral("fuera del rango")},
        {65546, QStringLiteral("sería la 10 reducida a 16 bits")},
    });
    // A blank title that was loaded gives a generic name with the number, while an entry that was
    // not loaded is reported as not existing.
    EXPECT_EQ(tituloEntidad(10), QStringLiteral("Tabla #10"));
    EXPECT_EQ(tituloEntidad(11), QStringLiteral("La Tabla #11 no Existe"));
    EXPECT_EQ(tituloEntidad(50), QStringLiteral(" Nóminas "));
    EXPECT_EQ(tituloEntidad(-32768), QStringLiteral("Primera"));
    EXPECT_EQ(tituloEntidad(32767), QStringLiteral("Última"));
    EXPECT_EQ(tituloEntidad(0), QStringLiteral("La Tabla #0 no Existe"));
    EXPECT_EQ(tituloEntidad(-1), QStringLiteral("La Tabla #-1 no Existe"));

    // The old line must vanish, because filling replaces the list. Its codes 0, 1 and 2 stand for
    // the entities 50, 5 and 144.
    QStringList lista{QStringLiteral("viejo")};
    llenaListaCodigosTexto(lista);
    EXPECT_EQ(lista, (QStringList{QStringLiteral("0= Nóminas "), QStringLiteral("1=La Tabla #5 no Existe"),
                                  QStringLiteral("2=La Tabla #144 no Existe")}));

    // A new load replaces the old titles entirely.
    cargaTitulosEntidades({{5, QStringLiteral("Asistencia")}});
    EXPECT_EQ(tituloEntidad(50), QStringLiteral("La Tabla #50 no Existe"));
    EXPECT_EQ(tituloEntidad(5), QStringLiteral("Asistencia"));
    EXPECT_EQ(tituloEntidad(10), QStringLiteral("La Tabla #10 no Existe"));
}

TEST(TipoEntidad, titlesCanBeReadWhileLoading)
{
    std::atomic<bool> stop{false};
    std::atomic<int> bad{0};
    QThread *reader = QThread::create([&] {
        while (!stop.load()) {
            const QString titulo = tituloEntidad(7);
            // The loads below leave only these two titles for entry 7. Any other text, such as the
            // one for a missing entry, would mean a load was seen half done.
            if (titulo != QStringLiteral("Siete") && titulo != QStringLiteral("Tabla #7")) {
                ++bad;
            }
        }
    });
    // Loaded before the thread starts, so the reader never meets the titles left by another test.
    cargaTitulosEntidades({{7, QStringLiteral("Siete")}});
    reader->start();
    for (int i = 0; i < 200; ++i) {
        // Even rounds load a blank title, which reads as "Tabla #7"; odd rounds load "Siete".
        cargaTitulosEntidades({{7, i % 2 == 0 ? QString() : QStringLiteral("Siete")}});
    }
    stop = true;
    // The thread must have ended before it is deleted, and before the local variables its lambda
    // refers to go away.
    reader->wait();
    delete reader;
    EXPECT_EQ(bad.load(), 0);
}

} // namespace cardo
