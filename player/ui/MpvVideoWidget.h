#pragma once
// The video surface. libmpv renders on a thread of its own into a texture
// shared with this widget's GL context, and the widget only draws the latest
// finished texture. The UI thread makes synchronous engine calls (load, seek,
// pause), and the engine at times waits for its renderer to take a frame: with
// the renderer on the UI thread each such call would stall a fifth of a second.
//
// The render context is made when the widget is first shown (before any file
// is loaded) and freed, on the render thread, when the widget goes, which must
// happen before the mpv handle is destroyed.
#include <QOpenGLWidget>
#include <functional>
#include <memory>

struct mpv_handle;
class MpvRenderThread;

class MpvVideoWidget : public QOpenGLWidget {
    Q_OBJECT
public:
    MpvVideoWidget(mpv_handle* mpv, QWidget* parent);
    ~MpvVideoWidget() override;

    bool HasRenderContext() const;
    mpv_handle* Handle() const { return mpv_; }
    // Called after every widget's drawing of a new frame (measurements only).
    static void SetFrameRenderedObserver(std::function<void(MpvVideoWidget*)> observer);

protected:
    void initializeGL() override;
    void resizeGL(int w, int h) override;
    void paintGL() override;

private:
    friend class MpvRenderThread;
    void OnFrameReady();

    mpv_handle* mpv_;
    std::unique_ptr<MpvRenderThread> renderer_;
    struct Blit;
    std::unique_ptr<Blit> blit_;
};
