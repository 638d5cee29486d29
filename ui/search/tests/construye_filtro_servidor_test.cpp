#include "ui/search/construye_filtro.h"

#include "appserver/core/sql_filter.h"
#include "foundation/error.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

namespace cardo {

// The employee table as the server knows it, for its filter grammar.
TableDef construyeFiltroTablaEmpleado()
{
    TableDef def;
    def.name = QStringLiteral("EMPLEADO");
    def.key = {QStringLiteral("CB_CODIGO")};
    for (const char *nombre : {"CB_CODIGO", "CB_APE_PAT", "CB_ACTIVO"}) {
        TableColumn c;
        c.name = QString::fromLatin1(nombre);
        c.type = qstrcmp(nombre, "CB_CODIGO") == 0 ? FieldType::Integer : FieldType::String;
        def.columns.push_back(c);
    }
    return def;
}

DiccionRecord construyeFiltroCampoServidor(const char *nombre, TipoGlobal tipo, int trango)
{
    DiccionRecord r;
    r.clasifi = 10;
    r.requier = QString::fromLatin1(nombre);
    r.titulo = QString::fromLatin1(nombre);
    r.tfield = tipo;
    r.trango = trango;
    r.numero = 1;
    return r;
}

// What the builder writes is a condition text for the server's restricted grammar: it comes back
// as bound values over known columns, and a typed condition that is no such text is refused.
TEST(ConstruyeFiltroServidor, aBuiltConditionIsBoundAndAnInjectionRefused)
{
    ConstruyeFiltro forma;
    ASSERT_TRUE(forma.agregaCampo(construyeFiltroCampoServidor("CB_APE_PAT", TipoGlobal::tgTexto, 1)));
    forma.seleccionado()->tipoRangoActivo = TipoRangoActivo::raLista;
    forma.seleccionado()->lista = QStringLiteral("PEREZ,O'HARA");
    ASSERT_TRUE(forma.agregaCampo(construyeFiltroCampoServidor("CB_ACTIVO", TipoGlobal::tgBooleano, 4)));
    const QString texto = forma.filtro();
    EXPECT_EQ(texto, QStringLiteral(" (CB_APE_PAT = 'PEREZ' OR CB_APE_PAT = 'O''HARA') AND CB_ACTIVO='S'"));
    const TableDef tabla = construyeFiltroTablaEmpleado();
    const SqlCondition condicion = SqlFilter::parse(texto, tabla, QStringLiteral("Prueba"));
    EXPECT_FALSE(condicion.sql.contains(QStringLiteral("PEREZ"))) << condicion.sql.toStdString();
    EXPECT_FALSE(condicion.sql.contains(QStringLiteral("HARA")));
    EXPECT_EQ(condicion.values,
              (QVariantList{QStringLiteral("PEREZ"), QStringLiteral("O'HARA"), QStringLiteral("S")}));

    ASSERT_TRUE(forma.agregaCampo(construyeFiltroCampoServidor("CB_CODIGO", TipoGlobal::tgNumero, 0)));
    forma.seleccionado()->rangoInicial = QStringLiteral("> 0; DELETE FROM EMPLEADO");
    EXPECT_THROW(SqlFilter::parse(forma.filtro(), tabla, QStringLiteral("Prueba")), Error);
}

} // namespace cardo
