/*
 * Reads the report data dictionary through its client, first as USUARIO and then as ADMIN, and
 * compares whole columns with literal lists. Those lists depend on the dictionary rows of the demo
 * database and on their order, so a change to that data has to be matched here. The last part
 * sends an edited field title through the delta and reconcile cycle and confirms it with SQL.
 */
#include "server_api/e2e/tests/end_to_end_support.h"
#include "server_api/login/api_cliente_login.h"
#include "server_api/reporteadordd/api_cliente_reporteador_dd.h"

namespace cardo {

// The report data dictionary client against the stand-in server.
class ReporteadorDDEndToEndTest : public EndToEndTest
{
protected:
    // Joins the column in row order, so one comparison covers the values, their order and the
    // number of rows. The cursor is left past the last row.
    static QString columnaDe(ClientDataSet &ds, const char *campo)
    {
        QStringList values;
        for (ds.first(); !ds.eof(); ds.next()) {
            values.append(ds.field(QLatin1String(campo)).asString());
        }
        return values.join(QLatin1Char(','));
    }
};

TEST_F(ReporteadorDDEndToEndTest, readsTheDataDictionary)
{
    const APIClienteReporteadorDD &dd = APIClienteReporteadorDD::getSingleton();
    entraComo(QStringLiteral("USUARIO"), appserverTestUsuarioClave());
    ClientDataSet entidades;
    endToEndLoad(entidades, dd.getEntidades(demoUsuario()));
    EXPECT_EQ(columnaDe(entidades, "EN_TABLA"),
              QStringLiteral(
                  "ENTIDAD,MUNICIPIO,EDOCIVIL,ESTUDIOS,BANCO,TPRESTA,TAHORRO,UMA,NUMERICA,COLABORA,CONCEPTO,"
                  "KARDEX,NIVEL1,NOMINA,PERIODO,PUESTO,TMPBALAN,DECLARA,V_EMP_TIMB,RPATRON,MOVIMIEN,INCAPACI,"
                  "RECIBO_RENGLON"));
    ClientDataSet campos;
    endToEndLoad(campos, dd.camposPorTabla(demoUsuario(), 2));
    // The table's fields, then those of the table related to it.
    EXPECT_EQ(columnaDe(campos, "AT_TITULO"),
              QStringLiteral("Código,Municipio,Estado,Código,Estado,Clave en la CURP"));
    ClientDataSet relaciones;
    endToEndLoad(relaciones, dd.getRelaciones(demoUsuario(), 2));
    // The single relation of table 2 leads to entity 1, which explains the second group of titles
    // in the list above.
    EXPECT_EQ(columnaDe(relaciones, "RL_ENTIDAD"), QStringLiteral("1"));
    ClientDataSet clasificaciones;
    endToEndLoad(clasificaciones, dd.getListaClasifi(demoUsuario()));
    EXPECT_EQ(clasificaciones.recordCount(), 4);

    // The dictionary filtered by the client's condition; a confidential entity stays hidden.
    ClientDataSet dic;
    // Field names repeat because the rows belong to several entities; CB_CODIGO, for example, is a
    // field of more than one.
    endToEndLoad(dic, dd.getDiccionario(demoUsuario(), true, QStringLiteral("AT_TIPO = 2")));
    EXPECT_EQ(columnaDe(dic, "AT_CAMPO"),
              QStringLiteral(
                  "TB_TIPO,TB_NUMERO,TB_CONCEPT,TB_CONCEPT,NU_CODIGO,CB_CODIGO,CO_NUMERO,CO_TIPO,CB_CODIGO,"
                  "PE_YEAR,PE_TIPO,PE_NUMERO,CB_CODIGO,NO_STATUS,NO_TIMBRO,PE_YEAR,PE_TIPO,PE_NUMERO,PE_YEAR,"
                  "PE_TIPO,PE_NUMERO,CB_CODIGO,"
                  "NO_STATUS,CB_CODIGO,PE_YEAR,PE_TIPO,PE_NUMERO,CB_CODIGO,CO_NUMERO,IN_DIAS,PE_YEAR,PE_TIPO,"
                  "PE_NUMERO,CB_CODIGO,CO_NUMERO"));
    ClientDataSet procesos;
    // The same condition gives ADMIN four rows below. For USUARIO the entity is left out silently:
    // an empty data set, not an error.
    endToEndLoad(procesos, dd.getDiccionario(demoUsuario(), true, QStringLiteral("EN_CODIGO = 90")));
    EXPECT_EQ(procesos.recordCount(), 0);

    // A field's title changed by the administrator, as the dictionary screen saves it.
    APIClienteLogin::getSingleton().usuarioLogout(2);
    entraComo(QStringLiteral("ADMIN"), appserverTestAdminClave());
    ClientDataSet editar;
    endToEndLoad(editar, dd.getDiccionario(demoAdmin(), true, QStringLiteral("EN_CODIGO = 90")));
    ASSERT_EQ(editar.recordCount(), 4);
    ASSERT_TRUE(editar.locate(QStringLiteral("AT_CAMPO"), QStringLiteral("PC_STATUS")));
    editar.edit();
    editar.field(QStringLiteral("AT_TITULO")).setAsString(QStringLiteral("Resultado"));
    editar.post();
    // Any value but 0 would do here; it shows that the call sets the count itself.
    int errorCount = 9;
    const OleVariant reconcile =
        dd.grabaDiccion(demoAdmin(), OleVariant::fromByteArray(editar.delta()), errorCount);
    EXPECT_EQ(errorCount, 0);
    ASSERT_TRUE(reconcile.isByteArray());
    EXPECT_TRUE(editar.reconcile(reconcile.toByteArray()));
    // Read from the table, because the grid would show the new title even if nothing had been
    // saved.
    EXPECT_EQ(
        sqlScalar(demo(), QStringLiteral("SELECT AT_TITULO FROM R_ATRIBUTO WHERE AT_CAMPO = 'PC_STATUS'"))
            .toString(),
        QStringLiteral("Resultado"));
}

} // namespace cardo
