#pragma once

// What the author has changed in a window's form and not yet applied. A window keeps the form as
// its controls showed the record; a control that no longer reads so has been touched. A change
// of the record from elsewhere reaches only the untouched controls, and OK stores only the
// touched fields (see StoreChangedFields), so two windows on one item never carry each other's
// typing.

#include <tuple>

namespace ondrel::editor {

// Names every member of a form, for FormEdits: each form specialises it with
//   static constexpr auto members = std::tuple{&Form::a, &Form::b, ...};
template <class Form>
struct FormFields;

template <class Form>
class FormEdits {
  public:
    // The controls were all set from the record, whose form is `record`; `shown` is what they
    // read as then.
    void Shown(const Form& record, const Form& shown) {
        record_ = record;
        shown_ = shown;
    }

    // The form as the controls showed the record: OK stores what differs from it.
    const Form& shown() const { return shown_; }

    template <class T>
    bool Touched(T Form::*field, const Form& current) const {
        return !(current.*field == shown_.*field);
    }
    bool AnyTouched(const Form& current) const { return !(current == shown_); }

    // Whether the control of `field` is to show the record's new value: the record's field
    // changed and the author has not touched the control.
    template <class T>
    bool Follows(T Form::*field, const Form& fresh, const Form& current) const {
        return !(fresh.*field == record_.*field) && !Touched(field, current);
    }

    // After the controls that follow showed `fresh`: `before` is what the controls read before,
    // `after` what they read now. A touched control stays touched against the new record.
    void Reshown(const Form& fresh, const Form& before, const Form& after) {
        std::apply([&](auto... field) { (Reshow(field, fresh, before, after), ...); },
                   FormFields<Form>::members);
        record_ = fresh;
    }

  private:
    template <class T>
    void Reshow(T Form::*field, const Form& fresh, const Form& before, const Form& after) {
        if (!Touched(field, before))
            shown_.*field = after.*field;
        else if (!(fresh.*field == record_.*field))
            shown_.*field = fresh.*field;
    }

    Form record_{}, shown_{};
};

}  // namespace ondrel::editor
