#pragma once

#include "foundation/client_data_set.h"
#include "foundation/data_set_observer.h"

#include <QObject>

#include <vector>

namespace cardo {

class FieldDataLink;

// The point through which the controls of a form follow one data set: it observes the data set
// and tells its field links first (directly, so that an exception of a control writing its value
// before a post reaches the code that posts), then the rest of the form through its signals.
// The data set is not owned and must outlive the source, or be taken away with
// setDataSet(nullptr) first.
class DataSource final : public QObject, public DataSetObserver
{
    Q_OBJECT
public:
    explicit DataSource(QObject *parent = nullptr);
    ~DataSource() override;

    ClientDataSet *dataSet() const { return m_dataSet; }
    void setDataSet(ClientDataSet *dataSet);
    // Lets go of the data set with no notice, the controls left showing what they show: for a
    // window being hidden, whose next showing puts a data set behind the source again, when each
    // control shows its field once (a control shown the very text it shows keeps it, laid out as
    // it is). Meanwhile the links keep no field and nothing is written through them.
    void sueltaDataSet();
    // Tells the controls and the form the data set's whole state again, as setDataSet does.
    void anunciaDataSet();

    // While one lives, the source hears nothing of its data set: for a change that a window about
    // to close will not show. A window that shows the data set after all calls anunciaDataSet().
    class Sordera final
    {
    public:
        explicit Sordera(DataSource &source)
            : m_source(source)
            , m_antes(source.m_sordo)
        {
            m_source.m_sordo = true;
        }
        ~Sordera() { m_source.m_sordo = m_antes; }
        Sordera(const Sordera &) = delete;
        Sordera &operator=(const Sordera &) = delete;

    private:
        DataSource &m_source;
        bool m_antes;
    };
    // While one lives, the source asks its controls to write what they hold into the row, as a post
    // does, and tells them and the form nothing else of what happens to its data set: for the save
    // of a window that closes as soon as its row is saved, and so need not show the row posted,
    // its new state nor what the server's answer puts in it. A window that stays open after the
    // save (refused, failed or still editing) calls anuncia(), which tells them the whole state
    // when something was held back.
    class HastaGrabar final
    {
    public:
        explicit HastaGrabar(DataSource &source);
        ~HastaGrabar();
        HastaGrabar(const HastaGrabar &) = delete;
        HastaGrabar &operator=(const HastaGrabar &) = delete;
        // The source hears its data set again and, when it held anything back, tells the controls
        // and the form the data set's whole state (anunciaDataSet).
        void anuncia();

    private:
        DataSource &m_source;
        bool m_activa = false;
    };
    // Inactive without a data set.
    DataSetState state() const;
    bool isActive() const { return m_dataSet != nullptr && m_dataSet->isActive(); }
    bool isEditing() const { return m_dataSet != nullptr && m_dataSet->isEditing(); }
    // Whether a change typed into a bound control may put the record in edit mode by itself.
    bool autoEdit() const { return m_autoEdit; }
    void setAutoEdit(bool on) { m_autoEdit = on; }

    // The field links of the controls bound through this source.
    const std::vector<FieldDataLink *> &links() const { return m_links; }

    void dataSetEvent(ClientDataSet &dataSet, const DataEventInfo &info) override;
    // The data set's event whose notices the source is giving (DataSetChanged when another data
    // set was put behind it): a slot of dataChanged may tell a whole change from a move.
    DataEvent currentEvent() const { return m_currentEvent; }
    // A check asked for the controls of the field to take the focus: the form decides which.
    void focusFieldRequested(ClientDataSet &dataSet, const Field &field) override;

signals:
    // Browse, edit, insert or inactive: after every state change and when the data set changes.
    void stateChanged(cardo::DataSetState state);
    // The values of the current row may have changed (field is set when only one changed).
    void dataChanged(const cardo::Field *field);
    // Another data set (or none) is now behind the source.
    void dataSetReplaced();
    // The controls of the field are to take the focus (a check before a post refuses it).
    void focusField(const cardo::Field *field);

private:
    friend class FieldDataLink;
    void addLink(FieldDataLink *link);
    void removeLink(FieldDataLink *link);
    void tellLinks(const DataEventInfo &info);

    ClientDataSet *m_dataSet = nullptr;
    DataSetState m_lastState = DataSetState::Inactive;
    DataEvent m_currentEvent = DataEvent::DataSetChanged;
    bool m_autoEdit = true;
    bool m_sordo = false;
    // Where a HastaGrabar is: none lives, one lives, something was held back since.
    enum class TrasGrabar { No, Callado, Callo };
    TrasGrabar m_trasGrabar = TrasGrabar::No;
    std::vector<FieldDataLink *> m_links;
};

} // namespace cardo
