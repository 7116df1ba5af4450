/*
 * Lays a native GTK single-line entry or multi-line text view over a window and reports edits,
 * Enter, Escape and focus loss through NativeTextEntryEvents. GtkTextEntry holds at most one
 * widget at a time, placed on a GtkFixed layer that is the window's bin child. It rebuilds that
 * widget whenever SetStyle switches between single and multi-line, and styles it through a
 * per-entry CSS provider plus widget properties. Every insertion passes through CleanEntryText.
 * The free functions recognise entries by a data mark and check focus and overlap among the
 * layer's visible children.
 */
#include "platform/ui/gtk/GtkTextEntry.h"

#include "platform/ui/RectMath.h"
#include "platform/ui/gtk/GtkWidgetTheme.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

namespace Platform::Ui {
namespace {

// Every built widget stores its GtkTextEntry under this key, and TextEntryHasFocus tests for it.
constexpr const char* kEntryMark = "vantor-text-entry";

// The layer that holds a window's entries, made when the first one comes.
GtkWidget* EntryLayer(GtkWidget* window)
{
    // Any existing bin child is taken to be the layer; callers cast it to GtkFixed.
    if (GtkWidget* child = gtk_bin_get_child(GTK_BIN(window)))
        return child;
    GtkWidget* layer = gtk_fixed_new();
    gtk_container_add(GTK_CONTAINER(window), layer);
    gtk_widget_show(layer);
    return layer;
}

std::string CssColour(uint32_t argb)
{
    char text[64];
    // This splits ARGB into CSS rgba, so 0x80FF0000 becomes rgba(255,0,0,0.502).
    std::snprintf(text, sizeof text, "rgba(%u,%u,%u,%.3f)", (argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF,
        ((argb >> 24) & 0xFF) / 255.0);
    return text;
}

std::string CssFor(const TextEntryStyle& style)
{
    std::string face = style.fontFace;
    // Quotes are removed so the face name cannot end the quoted CSS string early.
    std::erase(face, '"');
    // Theme padding, borders and minimum sizes are cleared so the widget fills exactly the rect
    // given to Place.
    std::string css = "entry, textview, textview text { border: none; box-shadow: none; outline: none; padding: 0;"
                      " margin: 0; min-height: 0; min-width: 0; background-image: none;";
    if (!face.empty())
        css += " font-family: \"" + face + "\";";
    // A font size of zero or below becomes 1px.
    css += " font-size: " + std::to_string(std::max(1, style.fontSize)) + "px;";
    css += " color: " + CssColour(style.textColour) + "; caret-color: " + CssColour(style.textColour) + ";";
    // With systemBackground set, the theme's background is kept.
    if (!style.systemBackground)
        css += " background-color: " + CssColour(style.backColour) + ";";
    css += " }";
    return css;
}

class GtkTextEntry final : public NativeTextEntry {
public:
    // The constructor builds no widget; that waits for the first SetStyle. The provider is made
    // once and reattached on every rebuild.
    GtkTextEntry(GtkWidget* window, NativeTextEntryEvents& events)
        : m_window(window)
        , m_events(events)
    {
        m_css = gtk_css_provider_new();
        // The reference keeps the window alive until the destructor has destroyed the widget.
        g_object_ref(m_window);
    }

    ~GtkTextEntry() override
    {
        DestroyWidget();
        g_object_unref(m_css);
        g_object_unref(m_window);
    }

    void SetStyle(const TextEntryStyle& style) override
    {
        // The widget is rebuilt only on the first call or when multiLine changes. A rebuilt widget
        // starts empty.
        const bool rebuild = !m_widget || style.multiLine != m_style.multiLine;
        m_style = style;
        if (rebuild)
            BuildWidget();
        // Loading replaces the provider's earlier CSS, and the provider is already attached to the
        // widget.
        gtk_css_provider_load_from_data(m_css, CssFor(style).c_str(), -1, nullptr);
        // An alignment of 1 centres and 2 right-aligns; any other value aligns left.
        const float align = style.alignment == 1 ? 0.5f : style.alignment == 2 ? 1.0f : 0.0f;
        if (GTK_IS_ENTRY(m_widget)) {
            GtkEntry* entry = GTK_ENTRY(m_widget);
            gtk_entry_set_visibility(entry, !style.password);
            // The invisible character only shows while visibility is off.
            gtk_entry_set_invisible_char(entry, style.passwordChar);
            gtk_entry_set_alignment(entry, align);
            // The input purpose is only a hint to input methods.
            gtk_entry_set_input_purpose(entry,
                style.password ? GTK_INPUT_PURPOSE_PASSWORD
                    : style.numberOnly ? GTK_INPUT_PURPOSE_DIGITS
                                       : GTK_INPUT_PURPOSE_FREE_FORM);
            gtk_editable_set_editable(GTK_EDITABLE(entry), !style.readOnly);
        } else if (m_widget) {
            GtkTextView* view = GTK_TEXT_VIEW(m_widget);
            gtk_text_view_set_justification(view,
                style.alignment == 1 ? GTK_JUSTIFY_CENTER : style.alignment == 2 ? GTK_JUSTIFY_RIGHT : GTK_JUSTIFY_LEFT);
            gtk_text_view_set_editable(view, !style.readOnly);
        }
    }

    void SetText(const std::string& text) override
    {
        if (!m_widget)
            return;
        // While set, this flag stops OnChanged from reporting and lets Filter run even when
        // acceptCharacters is false.
        m_settingText = true;
        if (GTK_IS_ENTRY(m_widget))
            gtk_entry_set_text(GTK_ENTRY(m_widget), text.c_str());
        else
            gtk_text_buffer_set_text(gtk_text_view_get_buffer(GTK_TEXT_VIEW(m_widget)), text.c_str(), -1);
        m_settingText = false;
    }

    std::string GetText() override
    {
        if (!m_widget)
            return {};
        if (GTK_IS_ENTRY(m_widget))
            return gtk_entry_get_text(GTK_ENTRY(m_widget));
        GtkTextBuffer* buffer = gtk_text_view_get_buffer(GTK_TEXT_VIEW(m_widget));
        GtkTextIter start, end;
        gtk_text_buffer_get_bounds(buffer, &start, &end);
        // FALSE leaves hidden characters out. The buffer's copy is freed once result holds it.
        gchar* text = gtk_text_buffer_get_text(buffer, &start, &end, FALSE);
        std::string result = text ? text : "";
        g_free(text);
        return result;
    }

    void Place(const RECT& clientRect) override
    {
        // The rect is stored even without a widget, so BuildWidget can place a later widget there.
        m_rect = clientRect;
        if (!m_widget)
            return;
        gtk_fixed_move(GTK_FIXED(EntryLayer(m_window)), m_widget, clientRect.left, clientRect.top);
        // The size is clamped, so an empty rect still gets a 1x1 request.
        gtk_widget_set_size_request(m_widget, std::max(1, Width(clientRect)), std::max(1, Height(clientRect)));
    }

    void Show() override
    {
        if (!m_widget)
            return;
        // Set before the focus grab, so a later focus-out is reported.
        m_shown = true;
        gtk_widget_show(m_widget);
        gtk_widget_grab_focus(m_widget);
        // Taking the focus selects everything in an entry; editing starts at the end.
        if (GTK_IS_ENTRY(m_widget)) {
            gtk_editable_set_position(GTK_EDITABLE(m_widget), -1);
        } else {
            GtkTextBuffer* buffer = gtk_text_view_get_buffer(GTK_TEXT_VIEW(m_widget));
            GtkTextIter end;
            gtk_text_buffer_get_end_iter(buffer, &end);
            gtk_text_buffer_place_cursor(buffer, &end);
        }
    }

    void Hide() override
    {
        // Cleared before hiding, so the focus-out that hiding can cause reports no FocusLost.
        m_shown = false;
        if (m_widget)
            gtk_widget_hide(m_widget);
    }

private:
    void BuildWidget()
    {
        DestroyWidget();
        // While the window is being destroyed, no widget is made. m_widget stays null, so the
        // other methods do nothing.
        if (gtk_widget_in_destruction(m_window))
            return;
        EnsureWidgetTheme();
        if (m_style.multiLine) {
            m_widget = gtk_text_view_new();
            gtk_text_view_set_wrap_mode(GTK_TEXT_VIEW(m_widget), GTK_WRAP_WORD_CHAR);
            GtkTextBuffer* buffer = gtk_text_view_get_buffer(GTK_TEXT_VIEW(m_widget));
            // A multi-line widget filters and watches its buffer, while a single-line one does
            // this on the entry itself.
            g_signal_connect(buffer, "insert-text", G_CALLBACK(OnBufferInsert), this);
            g_signal_connect(buffer, "changed", G_CALLBACK(OnChanged), this);
            m_buffer = buffer;
        } else {
            m_widget = gtk_entry_new();
            gtk_entry_set_has_frame(GTK_ENTRY(m_widget), FALSE);
            // One character of width lets the size request go below the entry's natural width.
            gtk_entry_set_width_chars(GTK_ENTRY(m_widget), 1);
            g_signal_connect(m_widget, "insert-text", G_CALLBACK(OnEntryInsert), this);
            g_signal_connect(m_widget, "changed", G_CALLBACK(OnChanged), this);
            g_signal_connect(m_widget, "activate", G_CALLBACK(OnActivate), this);
        }
        g_object_set_data(G_OBJECT(m_widget), kEntryMark, this);
        gtk_style_context_add_provider(gtk_widget_get_style_context(m_widget), GTK_STYLE_PROVIDER(m_css),
            GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
        g_signal_connect(m_widget, "key-press-event", G_CALLBACK(OnKeyPress), this);
        g_signal_connect(m_widget, "focus-out-event", G_CALLBACK(OnFocusOut), this);
        // When the window destroys the widget, OnDestroyed clears the pointers that refer to it.
        g_signal_connect(m_widget, "destroy", G_CALLBACK(OnDestroyed), this);
        gtk_fixed_put(GTK_FIXED(EntryLayer(m_window)), m_widget, m_rect.left, m_rect.top);
        Place(m_rect);
    }

    void DestroyWidget()
    {
        if (!m_widget)
            return;
        GtkWidget* widget = m_widget;
        // Handlers are disconnected and pointers cleared before destroying, so OnDestroyed and
        // OnChanged do not run against a widget being torn down.
        if (m_buffer)
            g_signal_handlers_disconnect_by_data(m_buffer, this);
        g_signal_handlers_disconnect_by_data(widget, this);
        m_widget = nullptr;
        m_buffer = nullptr;
        gtk_widget_destroy(widget);
    }

    // The user's text passes the same rules as text the program sets.
    std::string Filter(const char* text, int length, size_t current) const
    {
        // With acceptCharacters false, typed text filters to nothing and is dropped, but text the
        // program sets still passes through.
        if (!m_settingText && !m_style.acceptCharacters)
            return {};
        // A negative length means the text ends at its NUL.
        const std::string given(text, length < 0 ? std::strlen(text) : static_cast<size_t>(length));
        // The room is worked out from the current length in characters.
        return CleanEntryText(given, m_style, EntryRoom(m_style, current));
    }

    static void OnEntryInsert(GtkEditable* editable, const gchar* text, gint length, gint* position, GtkTextEntry* self)
    {
        // This lets the handler's own cleaned re-insertion pass unfiltered.
        if (self->m_inserting)
            return;
        const std::string kept = self->Filter(text, length, gtk_entry_get_text_length(GTK_ENTRY(editable)));
        // If cleaning changed nothing, GTK's default insertion goes ahead.
        if (kept.size() == static_cast<size_t>(length < 0 ? std::strlen(text) : length)
            && std::memcmp(kept.data(), text, kept.size()) == 0)
            return;
        // Otherwise the default insertion is stopped and the cleaned text is inserted in its
        // place. If three of five characters survive, only those three go in.
        g_signal_stop_emission_by_name(editable, "insert-text");
        if (kept.empty())
            return;
        self->m_inserting = true;
        // GTK advances position past the inserted text, so the cursor follows it.
        gtk_editable_insert_text(editable, kept.c_str(), static_cast<gint>(kept.size()), position);
        self->m_inserting = false;
    }

    static void OnBufferInsert(GtkTextBuffer* buffer, GtkTextIter* location, const gchar* text, gint length,
        GtkTextEntry* self)
    {
        if (self->m_inserting)
            return;
        const std::string kept = self->Filter(text, length, gtk_text_buffer_get_char_count(buffer));
        if (kept.size() == static_cast<size_t>(length < 0 ? std::strlen(text) : length)
            && std::memcmp(kept.data(), text, kept.size()) == 0)
            return;
        g_signal_stop_emission_by_name(buffer, "insert-text");
        if (kept.empty())
            return;
        self->m_inserting = true;
        gtk_text_buffer_insert(buffer, location, kept.c_str(), static_cast<gint>(kept.size()));
        self->m_inserting = false;
    }

    static void OnChanged(gpointer, GtkTextEntry* self)
    {
        // Only edits outside SetText are reported, including ones OnEntryInsert re-inserted.
        if (!self->m_settingText)
            self->m_events.OnNativeEntryEvent(TextEntryEvent::Changed, self->GetText());
    }

    static void OnActivate(GtkEntry*, GtkTextEntry* self) { self->m_events.OnNativeEntryEvent(TextEntryEvent::Enter, self->GetText()); }

    static gboolean OnKeyPress(GtkWidget*, GdkEventKey* event, GtkTextEntry* self)
    {
        // Other keys pass on to GTK, while Escape is consumed after it is reported.
        if (event->keyval != GDK_KEY_Escape)
            return FALSE;
        self->m_events.OnNativeEntryEvent(TextEntryEvent::Escape, self->GetText());
        return TRUE;
    }

    static gboolean OnFocusOut(GtkWidget*, GdkEventFocus*, GtkTextEntry* self)
    {
        if (self->m_shown)
            self->m_events.OnNativeEntryEvent(TextEntryEvent::FocusLost, self->GetText());
        // FALSE lets GTK's own focus-out handling run.
        return FALSE;
    }

    // The window took the entry with it.
    static void OnDestroyed(GtkWidget*, GtkTextEntry* self)
    {
        // The widget is already going away, so only the pointers are cleared. DestroyWidget then
        // finds nothing to do.
        self->m_widget = nullptr;
        self->m_buffer = nullptr;
        self->m_shown = false;
    }

    GtkWidget* m_window;
    NativeTextEntryEvents& m_events;
    GtkCssProvider* m_css = nullptr;
    GtkWidget* m_widget = nullptr;
    GtkTextBuffer* m_buffer = nullptr;
    TextEntryStyle m_style;
    RECT m_rect;
    bool m_shown = false;
    bool m_settingText = false;
    bool m_inserting = false;
};

} // namespace

std::unique_ptr<NativeTextEntry> MakeGtkTextEntry(GtkWidget* window, NativeTextEntryEvents& events)
{
    return std::make_unique<GtkTextEntry>(window, events);
}

bool TextEntryHasFocus(GtkWidget* window)
{
    GtkWidget* focus = gtk_window_get_focus(GTK_WINDOW(window));
    // Only a visible, marked widget counts as an entry with focus.
    return focus && gtk_widget_get_visible(focus) && g_object_get_data(G_OBJECT(focus), kEntryMark);
}

void DropTextEntryFocus(GtkWidget* window)
{
    if (TextEntryHasFocus(window))
        gtk_window_set_focus(GTK_WINDOW(window), nullptr);
}

bool TextEntryCovers(GtkWidget* window, std::span<const RECT> rects)
{
    GtkWidget* layer = gtk_bin_get_child(GTK_BIN(window));
    if (!layer)
        return false;
    GList* entries = gtk_container_get_children(GTK_CONTAINER(layer));
    bool covers = false;
    // The loop stops at the first visible entry whose allocation overlaps any of the given rects.
    for (GList* item = entries; item && !covers; item = item->next) {
        GtkWidget* entry = GTK_WIDGET(item->data);
        if (!gtk_widget_get_visible(entry))
            continue;
        GtkAllocation box;
        gtk_widget_get_allocation(entry, &box);
        const RECT area { box.x, box.y, box.x + box.width, box.y + box.height };
        covers = std::any_of(rects.begin(), rects.end(), [&](const RECT& rect) { return !IsEmpty(Intersect(rect, area)); });
    }
    // Only the list is freed, since the children belong to the layer.
    g_list_free(entries);
    return covers;
}

} // namespace Platform::Ui
