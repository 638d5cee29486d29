#pragma once

#include "foundation/enumeraciones.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace cardo {

// One spare column of the employee record used as an additional field: its kind, caption,
// default, the group it is shown in (empty: not used) and its order there.
struct CampoAdicional final
{
    ExCampoTipo tipo = ExCampoTipo::xctTexto;
    QString letrero;
    QString campo;
    QString valorDefault;
    quint16 posicion = 0;
    QString clasificacion;
    int indice = 0;
    ExMostrar mostrar = ExMostrar::arSiempre;
    qint16 entidad = -1;
    quint16 anchoTexto = 30;
    QString valoresTexto;
    bool obligatorio = false;

    bool capturar() const { return !clasificacion.isEmpty(); }
    // "<kind text> # <index>".
    QString nombre() const;
    QString textoDisponible() const { return nombre(); }
    QString textoEscogido() const;
    // The column holding the description of a flag with text: every "_BOL" of the column (any
    // case) becomes "_DES".
    QString campoTexto() const;
    // Fields go by position, then by column ignoring case.
    bool antesQue(const CampoAdicional &otro) const;
    // Back to unused.
    void inicializa();
};

// The additional fields of a company. Fields are found by their column, which is unique.
class ListaCampos final
{
public:
    int count() const { return int(m_campos.size()); }
    void clear() { m_campos.clear(); }
    // Becomes a copy of the fields of source (each added again, so its index is read from its
    // column).
    void assign(const ListaCampos &source);
    CampoAdicional &add(ExCampoTipo tipo, const QString &letrero, const QString &campo,
                        const QString &valorDefault, const QString &clasificacion, quint16 posicion,
                        ExMostrar mostrar, qint16 entidad, quint16 anchoTexto, const QString &valores,
                        bool obligatorio);
    const CampoAdicional &at(int i) const { return m_campos.at(std::size_t(i)); }
    // nullptr when the name is blank or no field has that column.
    CampoAdicional *getCampoPorField(const QString &campo);
    // Sorts the fields (position, then column) and gives the columns of the unused ones.
    QStringList cargarDisponibles();
    // The same for the fields of one group.
    QStringList cargarEscogidos(const QString &clasificacion);
    void borrarClasificacion(const QString &codigo);
    // The caption of the first used lookup-table field of that entity; empty when none.
    QString getLetreroEntidad(qint16 entidad) const;

private:
    void ordena();

    std::vector<CampoAdicional> m_campos;
};

} // namespace cardo
