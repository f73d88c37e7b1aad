#pragma once
// The video surface: libmpv renders into this widget's framebuffer through its
// OpenGL render API. The render context is made when the widget is first shown
// (before any file is loaded) and freed, with the GL context current, when the
// widget goes, which must happen before the mpv handle is destroyed.
#include <QOpenGLWidget>
#include <functional>

struct mpv_handle;
struct mpv_render_context;

class MpvVideoWidget : public QOpenGLWidget {
    Q_OBJECT
public:
    MpvVideoWidget(mpv_handle* mpv, QWidget* parent);
    ~MpvVideoWidget() override;

    bool HasRenderContext() const { return render_ != nullptr; }
    mpv_handle* Handle() const { return mpv_; }
    // Called after every widget's render of a frame (measurements only).
    static void SetFrameRenderedObserver(std::function<void(MpvVideoWidget*)> observer);

protected:
    void initializeGL() override;
    void paintGL() override;

private:
    void RenderFrame();
    static void OnMpvUpdate(void* self);
    void OnUpdateQueued();

    mpv_handle* mpv_;
    mpv_render_context* render_ = nullptr;
};
