#include "catalogos/dm_catalogos.h"
#include "catalogos/instaladores.h"
#include "catalogos/turnos_reglas.h"
#include "foundation/data_set_error.h"
#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/listas_fijas.h"
#include "server_api/catalogos/api_cliente_catalogos.h"

namespace cardo {

// The daily schedules: the hours of the day are computed from the entry, the exit and the meal
// on every post, and a day that comes to no hours is refused. Each post and deletion is sent at
// once (the descriptor's generic write).
void instalaHorarios(DmCatalogos &dm)
{
    VelaLookupDataSet &h = dm.cdsHorarios();
    h.alAdquirirDatos = [&dm](VelaClientDataSet &d) {
        d.setData(dm.servidorCatalogos().getHorarios(dm.empresa()).toByteArray());
        d.setUniqueKeyFields(QString());
        d.setIndexFieldNames(QStringLiteral("HO_CODIGO"));
    };
    h.alCrearCampos = [](VelaClientDataSet &d) {
        d.maskHoras(QStringLiteral("HO_JORNADA"));
        d.maskTime(QStringLiteral("HO_INTIME"));
        d.maskTime(QStringLiteral("HO_OUTTIME"));
        d.listaFija(QStringLiteral("HO_TIPO"), ListasFijas::lfTipoHorario);
    };
    h.events().onNewRecord = [](ClientDataSet &d) {
        const struct
        {
            const char *campo;
            const char *texto;
        } textos[] = {{"HO_ACTIVO", "S"},     {"HO_INTIME", "0800"},  {"HO_PARES", "N"},
                      {"HO_OUTTIME", "1700"}, {"HO_LASTOUT", "0300"}, {"HO_CHK_EAT", "N"},
                      {"HO_IGN_EAT", "N"},    {"HO_ADD_EAT", "N"},    {"HO_OUT_EAT", "1200"},
                      {"HO_IN_EAT", "1300"}};
        for (const auto &t : textos) {
            if (Field *f = d.findField(QString::fromLatin1(t.campo))) {
                f->setAsString(QString::fromLatin1(t.texto));
            }
        }
        const struct
        {
            const char *campo;
            double valor;
        } numeros[] = {{"HO_TIPO", 1},     {"HO_IN_TEMP", 90},  {"HO_IN_TARD", 5}, {"HO_OU_TEMP", 0},
                       {"HO_OU_TARD", 30}, {"HO_JORNADA", 8},   {"HO_DOBLES", 3},  {"HO_EXT_FIJ", 0},
                       {"HO_COMER", 60},   {"HO_MIN_EAT", 240}, {"HO_EXT_COM", 0}, {"HO_EXT_MIN", 0},
                       {"HO_TIP_JT", 0}};
        for (const auto &n : numeros) {
            if (Field *f = d.findField(QString::fromLatin1(n.campo))) {
                f->setAsFloat(n.valor);
            }
        }
    };
    h.events().beforePost = [](ClientDataSet &d) {
        DmCatalogos::validaCodigo(d, QStringLiteral("HO_CODIGO"));
        double horas = 0;
        try {
            horas = jornadaHorario(d.field(QStringLiteral("HO_INTIME")).asString(),
                                   d.field(QStringLiteral("HO_OUTTIME")).asString(),
                                   d.field(QStringLiteral("HO_COMER")).asInteger());
        } catch (const ValidationError &e) {
            d.field(QStringLiteral("HO_OUTTIME")).focusControl();
            throw DataSetError(e.message());
        }
        d.field(QStringLiteral("HO_JORNADA")).setAsFloat(horas);
        const int tipo = d.field(QStringLiteral("HO_TIPO")).asInteger();
        if (tipo < 0 || tipo > 2) {
            d.field(QStringLiteral("HO_PARES")).setAsString(QStringLiteral("N"));
        }
    };
}

} // namespace cardo
