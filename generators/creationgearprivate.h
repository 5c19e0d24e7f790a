// Children of the gear form.
#pragma once

#include <QObject>
#include <array>

#include "flulocaletype.h"
#include "fluthemetype.h"

// Gives each input of the gear form a named index and stores the widgets in arrays sized by the
// same enums. The .cpp tables for defaults and texts use these indexes as well, so enums, tables
// and arrays have to change together. setupUi() fills the pointers and has to run before the other
// methods.
class CreationGear;
class FluCheckBox;
class FluDoubleSpinBox;
class FluText;
class QC_ApplicationWindow;
class QWidget;

class CreationGearPrivate : public QObject {
    Q_OBJECT
public:
    CreationGearPrivate(CreationGear* form, QC_ApplicationWindow& facade) : q_ptr(form), facade(facade) {}

    void setupUi(QWidget* form);
    void retranslateUi(QWidget* form);
    void applyStyleSheet(QWidget* form);
    void createConnections();

    // The numbers in form order: rotation, teeth, modulus, pressure angle, addendum, dedendum, addendum
    // segments, dedendum segments.
    enum Number {
        Rotation,
        Teeth,
        Modulus,
        PressureAngle,
        Addendum,
        Dedendum,
        AddendumSegments,
        DedendumSegments,
        // Being last, this equals the number of entries, 8; a new number goes before it.
        NumberCount
    };
    // The check boxes in form order.
    enum Check {
        AllTeeth,
        SymmetricFace,
        AddendumCircle,
        PitchCircle,
        BaseCircle,
        RootCircle,
        PressureLine,
        PressureLimits,
        // The layout in setupUi() counts on this coming last, straight after PressureLimits.
        Interference,
        CheckCount
    };

    CreationGear* q_ptr;
    // Held by reference and not owned, so the facade has to outlive the form.
    QC_ApplicationWindow& facade;
    FluThemeType::ThemeMode themeMode = FluThemeType::Light;
    FluLocaleType::LocaleMode localeMode = FluLocaleType::zh_CN;

    QWidget* body = nullptr;
    FluText* heading = nullptr;
    std::array<FluText*, NumberCount> labels{};
    std::array<FluDoubleSpinBox*, NumberCount> numbers{};
    std::array<FluCheckBox*, CheckCount> checks{};
    FluText* labelInterferenceSegments = nullptr;
    FluDoubleSpinBox* interferenceSegments = nullptr;
};
