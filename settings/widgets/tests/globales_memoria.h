#pragma once

#include "foundation/error.h"
#include "foundation/globales_tabla.h"
#include "session/derechos_acceso.h"
#include "settings/dm_base_global.h"
#include "settings/widgets/base_global.h"

#include <QList>

namespace cardo {

// A settings object over a server held in memory: what it serves, what it was sent, and the
// failures it is told to give. An accepted save becomes what the server serves next.
class GlobalesMemoriaPaginas final : public DmBaseGlobal
{
public:
    OleVariant servidor = GlobalesMemoriaPaginas::arregloVacio();
    bool fallaLectura = false;
    int erroresAlGrabar = 0;
    QList<OleVariant> enviados;
    QList<bool> actualizaDiccion;
    OleVariant descripciones; // the global-variable descriptions served

    static OleVariant arregloVacio()
    {
        OleVariant arreglo = OleVariant::createArray(0, Globales::kNumGlobales, varVariant);
        for (int p = 0; p <= Globales::kNumGlobales; ++p) {
            arreglo.setAt(p, OleVariant(QString()));
        }
        return arreglo;
    }
    void sirve(int numero, const QString &texto)
    {
        servidor.setAt(posicionGlobal(numero), OleVariant(texto));
    }
    QString servido(int numero) const { return servidor.at(posicionGlobal(numero)).toString(); }
    // The text last sent for a setting.
    QString enviado(int numero) const { return enviados.last().at(posicionGlobal(numero)).toString(); }
    int cambiosEnviados() const
    {
        int cambios = 0;
        for (int p = 0; p <= Globales::kNumGlobales; ++p) {
            cambios += enviados.last().at(p).toString() != QLatin1String("NIL");
        }
        return cambios;
    }

protected:
    OleVariant getGlobales() override
    {
        if (fallaLectura) {
            throw Error(QStringLiteral("Servidor no disponible"));
        }
        return servidor;
    }
    void grabaGlobales(const OleVariant &delta, bool lActualizaDiccion, int &errorCount) override
    {
        enviados.append(delta);
        actualizaDiccion.append(lActualizaDiccion);
        errorCount = erroresAlGrabar;
        if (errorCount == 0) {
            for (int p = 1; p <= Globales::kNumGlobales; ++p) {
                if (delta.at(p).toString() != QLatin1String("NIL")) {
                    servidor.setAt(p, delta.at(p));
                }
            }
        }
    }
    OleVariant getDescripcionesGV() override { return descripciones; }
    void grabaDescripcionesGV(const OleVariant &, bool, int &errorCount) override { errorCount = 0; }
};

// Rights the test sets index by index.
inline BaseGlobal::TieneDerecho derechosPaginasDePrueba(const DerechosAcceso &derechos)
{
    return [&derechos](int indice, int bit) { return derechos.tieneDerecho(indice, bit); };
}

} // namespace cardo
