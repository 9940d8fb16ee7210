#include "framework/controls/controls.h"

#include <algorithm>
#include <climits>

#include "framework/controls/forms.h"

// =============================================================================================
// TControl

DEFINE_CLASS(TControl, TComponent,
    b.Property("Left", &TControl::Left, &TControl::SetLeft, NoDefault)
     .Property("Top", &TControl::Top, &TControl::SetTop, NoDefault)
     .Property("Width", &TControl::Width, &TControl::SetWidth, NoDefault)
     .Property("Height", &TControl::Height, &TControl::SetHeight, NoDefault);
    b.Protected()
     .Property("Align", &TControl::Align, &TControl::SetAlign, alNone)
     .Property("Anchors", &TControl::Anchors, &TControl::SetAnchors, TAnchors{akLeft, akTop})
     // Inherited colour and font are the parent's business: stored only when the control's own.
     .Property("Color", &TControl::Color, &TControl::SetColor, clWindow)
     .Stored([](const TControl& c) { return !c.ParentColor(); })
     .Property("ParentColor", &TControl::ParentColor, &TControl::SetParentColor, true)
     .Object("Font", [](const TControl& c) { return const_cast<TFont*>(&c.Font()); })
     .Stored([](const TControl& c) { return !c.ParentFont(); })
     .Property("ParentFont", &TControl::ParentFont, &TControl::SetParentFont, true)
     .Property("Visible", &TControl::Visible, &TControl::SetVisible, true)
     .Property("Enabled", &TControl::Enabled, &TControl::SetEnabled, true)
     .Property("Hint", &TControl::Hint, &TControl::SetHint)
     .Property("ShowHint", &TControl::ShowHint, &TControl::SetShowHint, false)
     .Property("Cursor", &TControl::Cursor, &TControl::SetCursor, crDefault)
     .Event("OnClick", &TControl::OnClick)
     .Event("OnDblClick", &TControl::OnDblClick)
     .Event("OnResize", &TControl::OnResize)
     .Event("OnMouseDown", &TControl::OnMouseDown)
     .Event("OnMouseUp", &TControl::OnMouseUp)
     .Event("OnMouseMove", &TControl::OnMouseMove))

TControl::TControl(TComponent* owner)
    : TComponent(owner), canvas_(std::make_unique<TCanvas>()), font_(std::make_unique<TFont>()) {
    font_->OnChange = [this] {
        if (!followingParent_) parentFont_ = false;
        FontChanged();
    };
}

TControl::~TControl() {
    if (TCustomForm* form = Form(); form && form != this) form->ControlDestroying(this);
    if (parent_) parent_->RemoveControl(this);
}

void TControl::SetBounds(int left, int top, int width, int height) {
    // Far beyond any screen, and far enough from the int limits for every sum the drawing makes.
    constexpr int kLimit = 1 << 20;
    left = std::clamp(left, -kLimit, kLimit);
    top = std::clamp(top, -kLimit, kLimit);
    width = std::clamp(width, 0, kLimit);
    height = std::clamp(height, 0, kLimit);
    if (left == left_ && top == top_ && width == width_ && height == height_) return;
    Invalidate();
    previous_ = BoundsRect();
    bool resized = width != width_ || height != height_;
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    BoundsChanged();
    Invalidate();
    if (resized) Resize();
}

void TControl::Resize() { OnResize(this); }

void TControl::SetParent(TWinControl* parent) {
    if (parent == parent_) return;
    for (const TControl* p = parent; p; p = p->parent_)
        if (p == this) throw Exception("A control cannot be placed inside itself");
    if (parent_) {
        Invalidate();
        parent_->RemoveControl(this);
    }
    if (parent) parent->InsertControl(this);
}

TCustomForm* TControl::Form() const {
    const TControl* c = this;
    while (c->parent_) c = c->parent_;
    return const_cast<TCustomForm*>(dynamic_cast<const TCustomForm*>(c));
}

TPoint TControl::FormOrigin() const {
    TPoint p;
    for (const TControl* c = this; c->parent_; c = c->parent_) {
        p.X += c->left_;
        p.Y += c->top_;
    }
    return p;
}

void TControl::SetVisible(bool v) {
    if (v == visible_) return;
    if (!v) Invalidate();
    visible_ = v;
    if (v) Invalidate();
    VisibleChanged();
    if (parent_) parent_->AlignControls();
}

bool TControl::Showing() const {
    for (const TControl* c = this; c; c = c->parent_)
        if (!c->visible_) return false;
    return Form() != nullptr;
}

void TControl::SetEnabled(bool v) {
    if (v == enabled_) return;
    enabled_ = v;
    EnabledChanged();
}

bool TControl::EffectivelyEnabled() const {
    for (const TControl* c = this; c; c = c->parent_)
        if (!c->enabled_) return false;
    return true;
}

void TControl::SetParentFont(bool v) {
    parentFont_ = v;
    if (v) ParentFontChanged();
}

void TControl::ParentFontChanged() {
    if (!parentFont_ || !parent_) return;
    followingParent_ = true;
    font_->Assign(parent_->Font());
    followingParent_ = false;
    parentFont_ = true;
}

void TControl::FontChanged() { Invalidate(); }

void TControl::SetColor(TColor c) {
    parentColor_ = false;
    if (c == color_) return;
    color_ = c;
    ColorChanged();
}

void TControl::SetParentColor(bool v) {
    parentColor_ = v;
    if (v) ParentColorChanged();
}

void TControl::ParentColorChanged() {
    if (!parentColor_ || !parent_) return;
    if (color_ != parent_->Color()) {
        color_ = parent_->Color();
        ColorChanged();
    }
}

void TControl::SetAlign(TAlign a) {
    if (a == align_) return;
    align_ = a;
    if (parent_) parent_->AlignControls();
}

void TControl::Invalidate() {
    if (!visible_ || width_ <= 0 || height_ <= 0) return;
    TCustomForm* form = Form();
    if (!form) return;
    if (form == this) {
        form->InvalidateRect(ClientRect());
        return;
    }
    if (!Showing()) return;
    TPoint o = FormOrigin();
    form->InvalidateRect(Bounds(o.X, o.Y, width_, height_));
}

void TControl::Repaint() {
    Invalidate();
    if (TCustomForm* form = Form()) form->Update();
}

TComponent* TControl::GetParentComponent() const { return parent_; }

void TControl::Loaded() {
    TComponent::Loaded();
    // Properties read from a file may have set the font before the parent's font was known.
    if (parentFont_) ParentFontChanged();
    if (parentColor_) ParentColorChanged();
}

void TControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    OnMouseDown(this, button, shift, x, y);
}

void TControl::MouseMove(TShiftState shift, int x, int y) { OnMouseMove(this, shift, x, y); }

void TControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y) { OnMouseUp(this, button, shift, x, y); }

void TControl::Click() { OnClick(this); }

void TControl::DblClick() { OnDblClick(this); }

void TControl::PaintTo(TCanvas& canvas) {
    if (&canvas != canvas_.get()) return;
    // Each paint starts from the control's own font and colour, so nothing leaks between paints.
    canvas.Font().Assign(*font_);
    canvas.Brush().SetColor(color_);
    canvas.Pen().SetColor(clBlack);
    canvas.Pen().SetWidth(1);
    canvas.Pen().SetStyle(psSolid);
    if (IsOpaque()) canvas.FillRect(ClientRect());
    Paint();
}

// =============================================================================================
// TWinControl

DEFINE_CLASS(TWinControl, TControl,
    b.Protected()
     .Property("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop, false)
     .Property("TabOrder", &TWinControl::TabOrder, &TWinControl::SetTabOrder, -1)
     .Property("DoubleBuffered", &TWinControl::DoubleBuffered, &TWinControl::SetDoubleBuffered, false)
     .Property("Ctl3D", &TWinControl::Ctl3D, &TWinControl::SetCtl3D, true)
     .Property("ParentCtl3D", &TWinControl::ParentCtl3D, &TWinControl::SetParentCtl3D, true)
     .Event("OnKeyDown", &TWinControl::OnKeyDown)
     .Event("OnKeyUp", &TWinControl::OnKeyUp)
     .Event("OnKeyPress", &TWinControl::OnKeyPress)
     .Event("OnEnter", &TWinControl::OnEnter)
     .Event("OnExit", &TWinControl::OnExit))

TWinControl::TWinControl(TComponent* owner) : TControl(owner) {}

TWinControl::~TWinControl() {
    // Children go with their parent, whoever owns them.
    while (!controls_.empty()) delete controls_.back();
}

void TWinControl::InsertControl(TControl* c) {
    c->parent_ = this;
    controls_.push_back(c);
    if (auto* w = dynamic_cast<TWinControl*>(c)) tabList_.push_back(w);
    c->ParentFontChanged();
    c->ParentColorChanged();
    if (auto* w = dynamic_cast<TWinControl*>(c); w && handle_) w->HandleNeeded();
    if (c->align_ != alNone) AlignControls();
    c->Invalidate();
}

void TWinControl::RemoveControl(TControl* c) {
    auto it = std::find(controls_.begin(), controls_.end(), c);
    if (it == controls_.end()) return;
    if (TCustomForm* form = Form()) form->ControlDestroying(c);
    controls_.erase(it);
    std::erase(tabList_, c);
    c->parent_ = nullptr;
}

TControl* TWinControl::ControlAtPos(TPoint p) {
    // Windowed children lie above graphic ones; later siblings above earlier ones.
    for (int pass = 0; pass < 2; ++pass) {
        for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
            TControl* c = *it;
            bool windowed = dynamic_cast<TWinControl*>(c) != nullptr;
            if (windowed != (pass == 0) || !c->Visible() || !c->BoundsRect().Contains(p)) continue;
            TPoint local{p.X - c->Left(), p.Y - c->Top()};
            if (auto* w = dynamic_cast<TWinControl*>(c)) return w->ControlAtPos(local);
            return c;
        }
    }
    return this;
}

int TWinControl::TabOrder() const {
    if (!Parent()) return -1;
    const auto& list = Parent()->tabList_;
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void TWinControl::SetTabOrder(int order) {
    // While a form file is read the later siblings do not exist yet: the parent sorts at the end.
    if (ComponentState().Contains(csReading)) {
        pendingTabOrder_ = order;
        return;
    }
    if (!Parent()) return;
    auto& list = Parent()->tabList_;
    std::erase(list, this);
    order = std::clamp(order, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + order, this);
}

bool TWinControl::CanFocus() const {
    if (!Form()) return false;
    for (const TControl* c = this; c; c = c->Parent())
        if (!c->Visible() || !c->Enabled()) return false;
    return true;
}

void TWinControl::SetFocus() {
    if (TCustomForm* form = Form(); form && form != this) form->SetActiveControl(this);
}

bool TWinControl::Focused() const {
    TCustomForm* form = Form();
    return form && form->ActiveControl() == this;
}

void TWinControl::HandleNeeded() {
    if (!handle_) {
        handle_ = true;
        CreateWnd();
    }
    for (TControl* c : controls_)
        if (auto* w = dynamic_cast<TWinControl*>(c)) w->HandleNeeded();
}

void TWinControl::CreateParams(TCreateParams& params) {
    params.X = Left();
    params.Y = Top();
    params.Width = Width();
    params.Height = Height();
    params.Parent = Parent();
}

void TWinControl::CreateWnd() {
    TCreateParams params;
    CreateParams(params);
}

void TWinControl::SetCtl3D(bool v) {
    parentCtl3D_ = false;
    if (v == ctl3D_) return;
    ctl3D_ = v;
    Invalidate();
}

void TWinControl::SetParentCtl3D(bool v) {
    parentCtl3D_ = v;
    if (v && Parent() && ctl3D_ != Parent()->ctl3D_) {
        ctl3D_ = Parent()->ctl3D_;
        Invalidate();
    }
}

void TWinControl::KeyDown(unsigned short& key, TShiftState shift) { OnKeyDown(this, key, shift); }
void TWinControl::KeyPress(char16_t& key) { OnKeyPress(this, key); }
void TWinControl::KeyUp(unsigned short& key, TShiftState shift) { OnKeyUp(this, key, shift); }
bool TWinControl::WantsKey(unsigned short, TShiftState) const { return false; }
bool TWinControl::DialogKey(unsigned short, TShiftState) { return false; }
void TWinControl::DoEnter() { OnEnter(this); }
void TWinControl::DoExit() { OnExit(this); }

void TWinControl::Loaded() {
    TControl::Loaded();
    bool pending = std::any_of(tabList_.begin(), tabList_.end(), [](TWinControl* w) { return w->pendingTabOrder_ >= 0; });
    if (!pending) return;
    std::stable_sort(tabList_.begin(), tabList_.end(), [](TWinControl* a, TWinControl* b) {
        auto key = [](TWinControl* w) { return w->pendingTabOrder_ < 0 ? INT_MAX : w->pendingTabOrder_; };
        return key(a) < key(b);
    });
    for (TWinControl* w : tabList_) w->pendingTabOrder_ = -1;
}

void TWinControl::GetChildren(const std::function<void(TComponent*)>& proc, const TComponent* root) const {
    for (TControl* c : controls_)
        if (c->Owner() == root) proc(c);
    // The root also lists what it owns that has no parent of its own (action lists, menus...).
    if (root == this) {
        for (int i = 0; i < ComponentCount(); ++i) {
            TComponent* c = Components(i);
            if (!c->HasParent() || (dynamic_cast<TControl*>(c) && !c->GetParentComponent())) proc(c);
        }
    }
}

bool TWinControl::AcceptChild(TComponent* child) {
    if (auto* c = dynamic_cast<TControl*>(child)) {
        c->SetParent(this);
        return true;
    }
    return TComponent::AcceptChild(child);
}

void TWinControl::BoundsChanged() { AlignControls(); }

void TWinControl::FontChanged() {
    TControl::FontChanged();
    for (TControl* c : controls_) c->ParentFontChanged();
}

void TWinControl::EnabledChanged() {
    TControl::EnabledChanged();
    // A disabled control cannot keep the keyboard focus.
    if (!Enabled() && Focused()) Form()->SetActiveControl(nullptr);
}

void TWinControl::ColorChanged() {
    TControl::ColorChanged();
    for (TControl* c : controls_) c->ParentColorChanged();
}

void TWinControl::AlignControls() {
    TSize now{ClientWidth(), ClientHeight()};
    TSize before = alignedSize_;
    alignedSize_ = now;
    // Anchors: keep the distance to the right/bottom edges the children were anchored to.
    if (before.cx > 0 || before.cy > 0) {
        int dx = now.cx - before.cx, dy = now.cy - before.cy;
        if (dx != 0 || dy != 0) {
            for (TControl* c : controls_) {
                if (c->Align() != alNone) continue;
                TAnchors a = c->Anchors();
                int l = c->Left(), t = c->Top(), w = c->Width(), h = c->Height();
                if (a.Contains(akRight)) {
                    if (a.Contains(akLeft)) w += dx;
                    else l += dx;
                }
                if (a.Contains(akBottom)) {
                    if (a.Contains(akTop)) h += dy;
                    else t += dy;
                }
                c->SetBounds(l, t, w, h);
            }
        }
    }
    TRect area = ClientRect();
    auto place = [&](TAlign which) {
        for (TControl* c : controls_) {
            if (c->Align() != which || !c->Visible()) continue;
            switch (which) {
                case alTop:
                    c->SetBounds(area.Left, area.Top, area.Width(), c->Height());
                    area.Top += c->Height();
                    break;
                case alBottom:
                    c->SetBounds(area.Left, area.Bottom - c->Height(), area.Width(), c->Height());
                    area.Bottom -= c->Height();
                    break;
                case alLeft:
                    c->SetBounds(area.Left, area.Top, c->Width(), area.Height());
                    area.Left += c->Width();
                    break;
                case alRight:
                    c->SetBounds(area.Right - c->Width(), area.Top, c->Width(), area.Height());
                    area.Right -= c->Width();
                    break;
                case alClient:
                    c->SetBounds(area.Left, area.Top, area.Width(), area.Height());
                    break;
                default:
                    break;
            }
        }
    };
    for (TAlign a : {alTop, alBottom, alLeft, alRight, alClient}) place(a);
}

// =============================================================================================

DEFINE_CLASS(TCustomControl, TWinControl, )
TCustomControl::TCustomControl(TComponent* owner) : TWinControl(owner) {}

DEFINE_CLASS(TGraphicControl, TControl, )
TGraphicControl::TGraphicControl(TComponent* owner) : TControl(owner) {}

// =============================================================================================
// Text helpers

WideString StripAccelChars(const WideString& text) {
    WideString out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != u'&') {
            out += text[i];
        } else if (i + 1 < text.size() && text[i + 1] == u'&') {
            out += u'&';
            ++i;
        }
    }
    return out;
}

TSize MeasureTextBlock(const TFont& font, const WideString& text, int width, bool wordWrap) {
    TCanvas measure;
    measure.Font().Assign(font);
    auto lines = WrapText(measure, text, width, wordWrap);
    TSize size;
    for (const auto& l : lines) size.cx = std::max(size.cx, measure.TextWidth(l));
    size.cy = std::max<int>(1, static_cast<int>(lines.size())) * measure.TextHeight(WideString(u"Wp"));
    return size;
}

std::vector<WideString> WrapText(const TCanvas& canvas, const WideString& text, int width, bool wordWrap) {
    std::vector<WideString> lines;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find(u'\n', start);
        WideString para = text.substr(start, end == WideString::npos ? WideString::npos : end - start);
        if (!para.empty() && para.back() == u'\r') para.pop_back();
        if (!wordWrap || canvas.TextWidth(para) <= width) {
            lines.push_back(para);
        } else {
            // Greedy: fill each line with whole words.
            std::size_t i = 0;
            while (i < para.size()) {
                while (i < para.size() && para[i] == u' ') ++i;
                if (i >= para.size()) break;
                std::size_t lineEnd = i, fit = WideString::npos;
                while (lineEnd < para.size()) {
                    std::size_t wordEnd = para.find(u' ', lineEnd);
                    if (wordEnd == WideString::npos) wordEnd = para.size();
                    if (canvas.TextWidth(para.substr(i, wordEnd - i)) > width && fit != WideString::npos) break;
                    fit = wordEnd;
                    lineEnd = wordEnd;
                    while (lineEnd < para.size() && para[lineEnd] == u' ') ++lineEnd;
                }
                lines.push_back(para.substr(i, fit - i));
                i = fit;
            }
            if (para.find_first_not_of(u' ') == WideString::npos) lines.push_back(WideString());
        }
        if (end == WideString::npos) break;
        start = end + 1;
    }
    return lines;
}
